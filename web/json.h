// JSON as the page and the module speak it: the requests the page sends are
// read into a small value tree, and every reply is written by JsonWriter,
// which escapes each text so that the page's JSON.parse reads it back
// exactly. Texts are UTF-8; a data text (Windows-1252 bytes, like a set-up's
// name) travels as one character U+0000 .. U+00FF per byte.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zapfel::web {

// A request the module cannot read: not JSON, or not the shape it expects.
class JsonError : public std::runtime_error {
 public:
  explicit JsonError(const std::string& message) : std::runtime_error(message) {}
};

class JsonValue {
 public:
  enum class Kind { Null, Bool, Number, String, Array, Object };

  Kind kind() const { return kind_; }
  bool IsNull() const { return kind_ == Kind::Null; }

  // Each throws JsonError when the value is of another kind (or, for Whole,
  // not a whole number within `low` .. `high`).
  bool Bool() const;
  double Number() const;
  std::int64_t Whole(std::int64_t low, std::int64_t high) const;
  const std::string& String() const;
  // A string of characters up to U+00FF as the bytes of their numbers.
  std::string Bytes() const;
  const std::vector<JsonValue>& Array() const;

  // The member `key` of an object; a null value when there is none.
  const JsonValue& operator[](std::string_view key) const;
  bool Has(std::string_view key) const;

  static JsonValue MakeBool(bool value);
  static JsonValue MakeNumber(double value);
  static JsonValue MakeString(std::string value);
  static JsonValue MakeArray(std::vector<JsonValue> items);
  static JsonValue MakeObject(std::map<std::string, JsonValue, std::less<>> members);

 private:
  Kind kind_ = Kind::Null;
  bool bool_ = false;
  double number_ = 0;
  std::string string_;
  std::vector<JsonValue> items_;
  std::shared_ptr<const std::map<std::string, JsonValue, std::less<>>> members_;
};

// Reads one JSON text (RFC 8259) with blanks around it. Throws JsonError for
// anything else, also for nesting deeper than 64 or a string that is not
// UTF-8.
JsonValue ParseJson(std::string_view text);

// A JSON text built front to back. Keys and values are added in order; the
// writer places the commas. Value() of a text escapes the quote, the
// backslash and every control character, and writes U+2028 and U+2029
// escaped too; bytes that are not UTF-8 become U+FFFD.
class JsonWriter {
 public:
  JsonWriter& BeginObject();
  JsonWriter& EndObject();
  JsonWriter& BeginArray();
  JsonWriter& EndArray();
  // The key of the next member of an object.
  JsonWriter& Key(std::string_view key);
  JsonWriter& Value(std::string_view text);
  JsonWriter& Value(const char* text) { return Value(std::string_view(text)); }
  JsonWriter& Value(const std::string& text) { return Value(std::string_view(text)); }
  // Windows-1252 bytes (or any bytes) as one character per byte.
  JsonWriter& Bytes(std::string_view bytes);
  JsonWriter& Value(bool value);
  JsonWriter& Value(std::int64_t value);
  JsonWriter& Value(int value) { return Value(static_cast<std::int64_t>(value)); }
  // A finite number with `significant` digits (17: it reads back as the
  // same double); null for an infinite or NaN one.
  JsonWriter& Value(double value, int significant = 17);
  JsonWriter& Null();
  // A value written by another writer, as it stands.
  JsonWriter& Raw(std::string_view json);
  // An array of texts.
  JsonWriter& Strings(const std::vector<std::string>& texts);

  const std::string& Text() const { return out_; }

 private:
  void Separate();

  std::string out_;
  // Whether the open array or object already holds something.
  std::vector<bool> filled_;
  bool afterKey_ = false;
};

// The text as a JSON string with its quotes.
std::string JsonQuoted(std::string_view text);

}  // namespace zapfel::web
