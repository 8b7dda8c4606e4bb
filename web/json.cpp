// JSON reading and writing for the page's requests and the module's replies.
#include "web/json.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace zapfel::web {

namespace {

// Turns JSON text into a tree of JsonValue and builds JSON text piece by piece. ParseJson runs a
// Reader, whose methods call each other by nesting and share one cursor; the first breach of the
// grammar throws JsonError. The accessors of JsonValue check the kind and throw the same error.
// JsonWriter appends to one string and keeps a stack of open levels to place commas, so each Begin
// needs its End and each Key a value. Both directions share the UTF-8 helpers, but the Reader
// rejects broken bytes where the writer replaces them.
constexpr int kMaxDepth = 64;

// One lasting null, so that operator[] can return a reference even when the key is absent.
const JsonValue& NullValue() {
  static const JsonValue null;
  return null;
}

// The code point of the UTF-8 sequence at `at`, moving `at` past it; -1 for
// a byte that starts no complete, shortest sequence of a code point (a
// surrogate included).
long DecodeUtf8(std::string_view text, std::size_t& at) {
  // Plain char may be signed; without the cast, bytes from 0x80 up could compare as negative
  // numbers.
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(at);
  int length = 0;
  long point = 0;
  if (lead < 0x80) {
    ++at;
    return lead;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    point = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    point = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    point = lead & 0x07;
  } else {
    // Lands here for continuation bytes (80 to BF), for C0 and C1, which could only start overlong
    // forms, and for F5 and above, past the last code point. Moving on by one byte means a
    // caller's loop always advances.
    ++at;
    return -1;
  }
  if (at + static_cast<std::size_t>(length) > text.size()) {
    ++at;
    return -1;
  }
  for (int k = 1; k < length; ++k) {
    const unsigned char next = byte(at + static_cast<std::size_t>(k));
    if ((next & 0xC0) != 0x80) {
      // Only the lead byte is skipped, so a sound character after it is still read: C3 followed by
      // "A" gives -1, then "A".
      ++at;
      return -1;
    }
    // Each continuation byte adds six bits: C3 A4 starts with 3, then 3 * 64 + 0x24 = 0xE4, "ä".
    point = point << 6 | (next & 0x3F);
  }
  // The least code point for each length, indexed by it. E0 80 80 decodes to 0, below 0x800, and
  // is refused as overlong.
  static constexpr long kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  if (point < kLeast[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
    ++at;
    return -1;
  }
  at += static_cast<std::size_t>(length);
  return point;
}

// Expects a valid code point and checks nothing, so callers must deal with DecodeUtf8's -1 first.
// 0xE4 becomes C3 A4.
void AppendUtf8(std::string& out, long point) {
  if (point < 0x80) {
    out += static_cast<char>(point);
  } else if (point < 0x800) {
    out += static_cast<char>(0xC0 | point >> 6);
    out += static_cast<char>(0x80 | (point & 0x3F));
  } else if (point < 0x10000) {
    out += static_cast<char>(0xE0 | point >> 12);
    out += static_cast<char>(0x80 | (point >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (point & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | point >> 18);
    out += static_cast<char>(0x80 | (point >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (point >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (point & 0x3F));
  }
}

void AppendEscaped(std::string& out, long point) {
  // Only characters of the first plane are written escaped.
  char buffer[8];
  // Six characters and the closing zero fit the buffer; the mask holds the number to four hex
  // digits.
  std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(point & 0xFFFF));
  out += buffer;
}

// A JSON string's character, escaped where it must be.
void AppendJsonChar(std::string& out, long point) {
  switch (point) {
    case '"':
      out += "\\\"";
      return;
    case '\\':
      out += "\\\\";
      return;
    case '\n':
      out += "\\n";
      return;
    case '\r':
      out += "\\r";
      return;
    case '\t':
      out += "\\t";
      return;
    default:
      break;
  }
  // JSON demands escapes only below 0x20. U+2028 and U+2029 are line separators that older
  // JavaScript does not accept raw in string literals.
  if (point < 0x20 || point == 0x7F || point == 0x2028 || point == 0x2029) {
    AppendEscaped(out, point);
  } else {
    AppendUtf8(out, point);
  }
}

// Whether the byte stands in a JSON string as it is: printable ASCII but the
// quote and the backslash.
bool Plain(unsigned char c) { return c >= 0x20 && c < 0x7F && c != '"' && c != '\\'; }

// Copies runs of plain bytes in one go and decodes only what lies between them.
void AppendQuoted(std::string& out, std::string_view text) {
  out += '"';
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t run = at;
    while (run < text.size() && Plain(static_cast<unsigned char>(text[run]))) ++run;
    out.append(text, at, run - at);
    if (run == text.size()) break;
    at = run;
    const long point = DecodeUtf8(text, at);
    // A broken byte becomes U+FFFD, so the output is valid UTF-8 whatever the input.
    AppendJsonChar(out, point < 0 ? 0xFFFD : point);
  }
  out += '"';
}

// A recursive-descent parser for a single document. It holds only a view, so the text must outlive
// it, and the cursor `at_` moves forward only and stays within the text's size.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  JsonValue Document() {
    JsonValue value = Value(0);
    SkipBlanks();
    if (at_ != text_.size()) Fail("Zeichen nach dem Ende");
    return value;
  }

 private:
  // The place is the cursor's byte offset, counted from 0; it may already lie just past the
  // offending byte.
  [[noreturn]] void Fail(const std::string& what) const {
    throw JsonError("JSON an Stelle " + std::to_string(at_) + ": " + what);
  }

  void SkipBlanks() {
    while (at_ < text_.size() &&
           (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r')) {
      ++at_;
    }
  }

  // Moves the cursor only on a full match. Near the end substr gives a shorter piece, which simply
  // does not match. Blanks are not skipped here.
  bool Take(std::string_view word) {
    if (text_.substr(at_, word.size()) != word) return false;
    at_ += word.size();
    return true;
  }

  JsonValue Value(int depth) {
    SkipBlanks();
    if (at_ >= text_.size()) Fail("Wert fehlt");
    const char c = text_[at_];
    // `depth` counts the enclosing objects and arrays, so 64 levels pass and the 65th fails. This
    // bounds the recursion, and with it the stack that a request can use.
    if ((c == '{' || c == '[') && depth >= kMaxDepth) Fail("zu tief verschachtelt");
    if (c == '{') return Object(depth);
    if (c == '[') return Array(depth);
    if (c == '"') return JsonValue::MakeString(String());
    if (Take("true")) return JsonValue::MakeBool(true);
    if (Take("false")) return JsonValue::MakeBool(false);
    if (Take("null")) return JsonValue();
    // Whatever starts no other value ends up here, and Number fails if it finds no digit.
    return Number();
  }

  JsonValue Object(int depth) {
    ++at_;
    std::map<std::string, JsonValue, std::less<>> members;
    SkipBlanks();
    // The empty object is accepted only here. After a comma the loop insists on a key, so a
    // trailing comma fails.
    if (Take("}")) return JsonValue::MakeObject(std::move(members));
    for (;;) {
      SkipBlanks();
      if (at_ >= text_.size() || text_[at_] != '"') Fail("Schlüssel erwartet");
      std::string key = String();
      SkipBlanks();
      if (!Take(":")) Fail("„:“ erwartet");
      JsonValue value = Value(depth + 1);
      // emplace leaves an existing member alone and reports it, so a repeated key is an error, not
      // a silent choice between two values.
      if (!members.emplace(std::move(key), std::move(value)).second) Fail("Schlüssel doppelt");
      SkipBlanks();
      if (Take("}")) return JsonValue::MakeObject(std::move(members));
      if (!Take(",")) Fail("„,“ oder „}“ erwartet");
    }
  }

  JsonValue Array(int depth) {
    ++at_;
    std::vector<JsonValue> items;
    SkipBlanks();
    if (Take("]")) return JsonValue::MakeArray(std::move(items));
    for (;;) {
      // After a comma a value must follow: in "[1,]" the bracket reaches Number and fails.
      items.push_back(Value(depth + 1));
      SkipBlanks();
      if (Take("]")) return JsonValue::MakeArray(std::move(items));
      if (!Take(",")) Fail("„,“ oder „]“ erwartet");
    }
  }

  long Hex4() {
    // Checked once up front, so the four reads below stay within the text.
    if (at_ + 4 > text_.size()) Fail("\\u ohne vier Ziffern");
    long value = 0;
    for (int k = 0; k < 4; ++k) {
      const char c = text_[at_++];
      int digit = -1;
      if (c >= '0' && c <= '9') digit = c - '0';
      if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
      if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
      if (digit < 0) Fail("\\u ohne vier Ziffern");
      value = value * 16 + digit;
    }
    return value;
  }

  long Escape() {
    // At the end of the text the zero character stands in and fails as an unknown escape.
    const char c = at_ < text_.size() ? text_[at_++] : '\0';
    switch (c) {
      case '"':
      case '\\':
      case '/':
        return c;
      case 'b':
        return '\b';
      case 'f':
        return '\f';
      case 'n':
        return '\n';
      case 'r':
        return '\r';
      case 't':
        return '\t';
      case 'u':
        break;
      default:
        Fail("unbekanntes Escape");
    }
    long point = Hex4();
    if (point >= 0xD800 && point <= 0xDBFF) {
      if (!Take("\\u")) Fail("Surrogat ohne zweite Hälfte");
      const long low = Hex4();
      if (low < 0xDC00 || low > 0xDFFF) Fail("Surrogat ohne zweite Hälfte");
      // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      point = 0x10000 + ((point - 0xD800) << 10) + (low - 0xDC00);
    } else if (point >= 0xDC00 && point <= 0xDFFF) {
      Fail("Surrogat ohne erste Hälfte");
    }
    return point;
  }

  // Starts with the cursor on the opening quote and ends just past the closing one. The result is
  // UTF-8 with escapes resolved.
  std::string String() {
    ++at_;
    std::string out;
    for (;;) {
      if (at_ >= text_.size()) Fail("Text ohne Ende");
      const unsigned char c = static_cast<unsigned char>(text_[at_]);
      if (c == '"') {
        ++at_;
        return out;
      }
      if (c < 0x20) Fail("Steuerzeichen im Text");
      if (c == '\\') {
        ++at_;
        AppendUtf8(out, Escape());
        continue;
      }
      const long point = DecodeUtf8(text_, at_);
      if (point < 0) Fail("kein UTF-8");
      AppendUtf8(out, point);
    }
  }

  // Checks the grammar by hand before converting, since strtod also takes forms JSON lacks, such
  // as hex numbers and "inf".
  JsonValue Number() {
    const std::size_t start = at_;
    const auto digits = [&] {
      const std::size_t from = at_;
      while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') ++at_;
      return at_ - from;
    };
    Take("-");
    const std::size_t intStart = at_;
    const std::size_t intDigits = digits();
    // "0" and "0.5" pass, "01" does not.
    if (intDigits == 0 || (intDigits > 1 && text_[intStart] == '0')) Fail("keine Zahl");
    if (Take(".") && digits() == 0) Fail("keine Zahl");
    if (at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
      ++at_;
      if (!Take("+")) Take("-");
      if (digits() == 0) Fail("keine Zahl");
    }
    // strtod needs a closing zero, which a view into the text does not have.
    const std::string number(text_.substr(start, at_ - start));
    return JsonValue::MakeNumber(std::strtod(number.c_str(), nullptr));
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

}  // namespace

bool JsonValue::Bool() const {
  if (kind_ != Kind::Bool) throw JsonError("JSON: Wahrheitswert erwartet");
  return bool_;
}

double JsonValue::Number() const {
  if (kind_ != Kind::Number) throw JsonError("JSON: Zahl erwartet");
  return number_;
}

std::int64_t JsonValue::Whole(std::int64_t low, std::int64_t high) const {
  const double number = Number();
  // Written as a negated range test so that NaN fails too, and done before the cast, which is
  // undefined for values that do not fit. 3.0 passes as 3, 3.5 throws.
  if (!(number >= static_cast<double>(low) && number <= static_cast<double>(high)) ||
      number != std::floor(number)) {
    throw JsonError("JSON: ganze Zahl von " + std::to_string(low) + " bis " + std::to_string(high) +
                    " erwartet");
  }
  return static_cast<std::int64_t>(number);
}

const std::string& JsonValue::String() const {
  if (kind_ != Kind::String) throw JsonError("JSON: Text erwartet");
  return string_;
}

// Undoes JsonWriter::Bytes: each character up to U+00FF stands for one byte, so the text "ä" gives
// the single byte E4.
std::string JsonValue::Bytes() const {
  const std::string& text = String();
  std::string bytes;
  for (std::size_t at = 0; at < text.size();) {
    const long point = DecodeUtf8(text, at);
    if (point < 0 || point > 0xFF) throw JsonError("JSON: Bytes erwartet");
    bytes += static_cast<char>(point);
  }
  return bytes;
}

const std::vector<JsonValue>& JsonValue::Array() const {
  if (kind_ != Kind::Array) throw JsonError("JSON: Liste erwartet");
  return items_;
}

// An absent key reads like an explicit null; Has tells the two apart. Indexing into that null
// throws, since it is no object.
const JsonValue& JsonValue::operator[](std::string_view key) const {
  if (kind_ != Kind::Object) throw JsonError("JSON: Objekt erwartet");
  const auto found = members_->find(key);
  return found == members_->end() ? NullValue() : found->second;
}

// Gives false for other kinds instead of throwing; the kind is tested first because only objects
// set `members_`.
bool JsonValue::Has(std::string_view key) const {
  return kind_ == Kind::Object && members_->find(key) != members_->end();
}

JsonValue JsonValue::MakeBool(bool value) {
  JsonValue v;
  v.kind_ = Kind::Bool;
  v.bool_ = value;
  return v;
}

JsonValue JsonValue::MakeNumber(double value) {
  JsonValue v;
  v.kind_ = Kind::Number;
  v.number_ = value;
  return v;
}

JsonValue JsonValue::MakeString(std::string value) {
  JsonValue v;
  v.kind_ = Kind::String;
  v.string_ = std::move(value);
  return v;
}

JsonValue JsonValue::MakeArray(std::vector<JsonValue> items) {
  JsonValue v;
  v.kind_ = Kind::Array;
  v.items_ = std::move(items);
  return v;
}

JsonValue JsonValue::MakeObject(std::map<std::string, JsonValue, std::less<>> members) {
  JsonValue v;
  v.kind_ = Kind::Object;
  // Copies of the value share this map, which is sound because it is const.
  v.members_ =
      std::make_shared<const std::map<std::string, JsonValue, std::less<>>>(std::move(members));
  return v;
}

// The tree owns its texts, so `text` may go once this returns.
JsonValue ParseJson(std::string_view text) { return Reader(text).Document(); }

std::string JsonQuoted(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  AppendQuoted(out, text);
  return out;
}

// Called before each key and value. Right after a key it writes nothing; otherwise it puts a comma
// unless this is the level's first entry. At the top level, with no level open, no comma is
// written.
void JsonWriter::Separate() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (!filled_.empty()) {
    if (filled_.back()) out_ += ',';
    filled_.back() = true;
  }
}

JsonWriter& JsonWriter::BeginObject() {
  // Must come before the push: the comma belongs to the enclosing level, not to the new one.
  Separate();
  out_ += '{';
  filled_.push_back(false);
  return *this;
}

JsonWriter& JsonWriter::EndObject() {
  out_ += '}';
  // Needs a level opened by the matching Begin; popping an empty stack is undefined.
  filled_.pop_back();
  return *this;
}

JsonWriter& JsonWriter::BeginArray() {
  Separate();
  out_ += '[';
  filled_.push_back(false);
  return *this;
}

JsonWriter& JsonWriter::EndArray() {
  out_ += ']';
  filled_.pop_back();
  return *this;
}

JsonWriter& JsonWriter::Key(std::string_view key) {
  Separate();
  AppendQuoted(out_, key);
  out_ += ':';
  // Keeps the value's own Separate from putting a comma after the colon.
  afterKey_ = true;
  return *this;
}

JsonWriter& JsonWriter::Value(std::string_view text) {
  Separate();
  AppendQuoted(out_, text);
  return *this;
}

// Takes each byte as the character of the same number, so bytes that are not UTF-8 survive; Value
// would replace them. E4 is written as "ä".
JsonWriter& JsonWriter::Bytes(std::string_view bytes) {
  Separate();
  out_ += '"';
  for (const char c : bytes) AppendJsonChar(out_, static_cast<unsigned char>(c));
  out_ += '"';
  return *this;
}

JsonWriter& JsonWriter::Value(bool value) {
  Separate();
  out_ += value ? "true" : "false";
  return *this;
}

JsonWriter& JsonWriter::Value(std::int64_t value) {
  Separate();
  out_ += std::to_string(value);
  return *this;
}

JsonWriter& JsonWriter::Value(double value, int significant) {
  // JSON has no NaN or infinity. This returns before Separate because Null calls it itself; a
  // second call would add a stray comma.
  if (!std::isfinite(value)) return Null();
  Separate();
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.*g", significant, value);
  out_ += buffer;
  return *this;
}

JsonWriter& JsonWriter::Null() {
  Separate();
  out_ += "null";
  return *this;
}

// The text goes in unchecked and must be exactly one complete JSON value, or the whole output
// breaks.
JsonWriter& JsonWriter::Raw(std::string_view json) {
  Separate();
  out_ += json;
  return *this;
}

JsonWriter& JsonWriter::Strings(const std::vector<std::string>& texts) {
  BeginArray();
  for (const std::string& text : texts) Value(text);
  return EndArray();
}

}  // namespace zapfel::web
