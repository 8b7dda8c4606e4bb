// The page's requests and the module's replies.
#include "web/web_api.h"

#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/cp1252.h"
#include "core/drive_presets.h"
#include "core/drive_setup.h"
#include "core/errors.h"
#include "core/gear_chart.h"
#include "core/gear_rules.h"
#include "core/setup_form.h"
#include "files/file_errors.h"
#include "files/setup_file.h"
#include "web/chart_json.h"
#include "web/json.h"
#include "web/link.h"
#include "web/setup_json.h"

namespace zapfel::web {

namespace {

// A line of 0 is the default for errors that belong to no line of a file.
std::string ErrorReply(const std::string& message, std::uint64_t line = 0) {
  JsonWriter out;
  out.BeginObject().Key("error").Value(message);
  out.Key("line").Value(static_cast<std::int64_t>(line)).EndObject();
  return out.Text();
}

// Runs a reply, turning whatever it throws into an error reply.
template <typename Reply>
std::string Guarded(Reply reply) {
  // The clauses are tried in order, so JsonError and std::bad_alloc must stand before
  // std::exception, their base; otherwise they would get the unknown-error text.
  try {
    return reply();
  } catch (const files::SetupFileError& e) {
    // This is the one case that passes a line number on to the page.
    return ErrorReply(ErrorBoxText(e.what()), e.Line());
  } catch (const Error& e) {
    return ErrorReply(ErrorBoxText(e.what()));
  } catch (const JsonError& e) {
    return ErrorReply(e.what());
  } catch (const std::bad_alloc&) {
    return ErrorReply("Zu wenig Speicher.");
  } catch (const std::exception& e) {
    return ErrorReply(std::string(kUnknownErrorMessage) + ": " + e.what());
  }
}

// A missing or null quantity means the one shown after loading, while an unknown word is an error.
// ComputeText and LinkReply share this rule, so a link names the quantity the chart would use.
Quantity QuantityOfRequest(const JsonValue& request) {
  const JsonValue& word = request["quantity"];
  if (word.IsNull()) return *QuantityOf(kDisplayModeAfterLoad);
  const std::optional<Quantity> quantity = QuantityOfWord(word.String());
  if (!quantity) throw JsonError("JSON: unbekannte Anzeige");
  return *quantity;
}

// ------------------------------------------------------------------ files

// The bytes read as a data set file: written to `scratchPath` for the
// reader, and removed again.
files::LoadedSetup LoadBytes(std::string_view bytes, const std::string& scratchPath) {
  // Mode "wb" empties a file already at this path. Two calls with the same path must therefore not
  // overlap.
  std::FILE* file = std::fopen(scratchPath.c_str(), "wb");
  if (file == nullptr) throw files::FileError(files::kAccessDenied);
  // The result is kept until the file is closed. Empty input writes 0 of 0 bytes and counts as
  // written, leaving the verdict to the reader.
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // fclose stands first so that it runs even after a short write. Its own result matters too,
  // since buffered bytes may reach the disk only now.
  if (std::fclose(file) != 0 || !written) {
    std::remove(scratchPath.c_str());
    throw files::FileError(files::kAccessDenied);
  }
  try {
    files::LoadedSetup loaded = files::LoadSetup(scratchPath);
    std::remove(scratchPath.c_str());
    return loaded;
  } catch (...) {
    // The scratch file is removed on failure as well, and the bare `throw` keeps the exception's
    // type, which Guarded needs to find the line number.
    std::remove(scratchPath.c_str());
    throw;
  }
}

// {"entry": …, "form": …} of a set-up read from a file.
void WriteLoaded(JsonWriter& out, const files::LoadedSetup& loaded,
                 const std::optional<std::string>& fileName) {
  // The entry has the members ReadEntry expects, so the page can send it back as it stands in
  // later requests.
  out.BeginObject();
  out.Key("entry").BeginObject();
  out.Key("fileName");
  if (fileName) {
    out.Value(*fileName);
  } else {
    out.Null();
  }
  out.Key("changed").Value(false);
  // The flag is the reverse of WindowHoldsPart: true when the window holds the whole set-up.
  out.Key("windowHeld").Value(!loaded.WindowHoldsPart());
  out.Key("setup");
  WriteSetup(out, loaded.setup);
  out.Key("missing").Value("");
  out.EndObject();
  out.Key("form");
  // Entry and form come from the same set-up: the entry keeps its exact values, the form the texts
  // to edit.
  WriteForm(out, FormOfSetup(loaded.setup));
  out.EndObject();
}

// ------------------------------------------------------------------ entries

struct Entry {
  // Absent for a set-up that did not come from a file; EntryName then falls back to the set-up's
  // name or a number.
  std::optional<std::string> fileName;
  bool changed = false;
  // InputOf heeds this only for an unchanged entry with a file name.
  bool windowHeld = false;
  // Absent when the entry has no usable input; `missing` then says why.
  std::optional<DriveSetup> setup;
  std::string missing;
};

// `changed` and `windowHeld` must be there as booleans. The other three may be null or missing,
// which leaves them absent or empty.
Entry ReadEntry(const JsonValue& value) {
  Entry entry;
  if (!value["fileName"].IsNull()) entry.fileName = value["fileName"].String();
  entry.changed = value["changed"].Bool();
  entry.windowHeld = value["windowHeld"].Bool();
  if (!value["setup"].IsNull()) entry.setup = ReadSetup(value["setup"]);
  if (!value["missing"].IsNull()) entry.missing = value["missing"].String();
  return entry;
}

std::vector<Entry> ReadEntries(const JsonValue& request) {
  std::vector<Entry> entries;
  for (const JsonValue& value : request["entries"].Array()) entries.push_back(ReadEntry(value));
  // Callers rely on at least one entry: ComputeText takes the size less one as the upper bound of
  // the selection.
  if (entries.empty() || entries.size() > static_cast<std::size_t>(kMaxEntries)) {
    throw JsonError("JSON: 1 bis 4 Antriebe erwartet");
  }
  return entries;
}

// A file's name, "(geändert)" after it once edited; a set-up made on the
// page by its own name, or numbered.
std::string EntryName(const Entry& entry, std::size_t index) {
  // The index counts from 0, the shown number from 1: an unnamed second entry becomes "Antrieb 2".
  // File names are already UTF-8, whereas a set-up's name has to be converted.
  if (entry.fileName) return *entry.fileName + (entry.changed ? " (geändert)" : "");
  if (entry.setup && !entry.setup->name.empty()) return Cp1252ToUtf8(entry.setup->name);
  return "Antrieb " + std::to_string(index + 1);
}

ChartInput InputOf(const Entry& entry, std::size_t index, Quantity quantity) {
  std::string name = EntryName(entry, index);
  // An entry without a set-up still becomes an input, so the inputs keep the positions of the
  // entries and `selected` fits both.
  if (!entry.setup) {
    ChartInput input;
    input.name = std::move(name);
    input.missing = entry.missing.empty() ? "keine Eingabe" : entry.missing;
    return input;
  }
  // A file the main window holds whole is judged by the window's rules, as
  // the overview and the command line judge it.
  if (entry.fileName && !entry.changed && entry.windowHeld) {
    return WindowHeldInput(*entry.setup, quantity, std::move(name));
  }
  ChartInput input;
  input.setup = *entry.setup;
  input.name = std::move(name);
  return input;
}

// ------------------------------------------------------------------ replies

std::string Presets() {
  JsonWriter out;
  out.BeginObject();
  out.Key("cassettes").BeginArray();
  for (const CassettePreset& cassette : CassettePresets()) {
    out.BeginObject().Key("name").Value(cassette.name).Key("teeth").Value(cassette.teeth);
    out.EndObject();
  }
  out.EndArray();
  // Hubs and gearboxes share one preset list, and UnitPresetsFor picks the indices for each part.
  for (const auto& [key, part] :
       {std::pair{"hubs", SetupPart::Hub}, std::pair{"gearboxes", SetupPart::Gearbox}}) {
    out.Key(key).BeginArray();
    for (const std::size_t index : UnitPresetsFor(part)) {
      const UnitPreset& preset = UnitPresets()[index];
      const GearUnit unit = PresetUnit(preset);
      // The index is the place in the whole list of presets, not in this part's array, so the page
      // must send back this number and not the array position.
      out.BeginObject().Key("index").Value(static_cast<std::int64_t>(index));
      out.Key("name").Value(preset.name);
      out.Key("ratios").Value(Cp1252ToUtf8(FormatRatioList(unit.ratios)));
      out.Key("stepless").Value(unit.stepless).EndObject();
    }
    out.EndArray();
  }
  out.Key("tires").BeginArray();
  for (const std::string_view tire : kTireList) out.Value(Cp1252ToUtf8(tire));
  out.EndArray();
  out.Key("quantities").BeginArray();
  for (const QuantityEntry& quantity : kQuantities) {
    out.BeginObject().Key("name").Value(quantity.name).Key("word").Value(quantity.word);
    out.EndObject();
  }
  out.EndArray();
  out.Key("newForm");
  // The empty form is derived from a default set-up, so its starting values follow DriveSetup.
  WriteForm(out, FormOfSetup(DriveSetup{}));
  out.Key("formTexts");
  WriteFormTexts(out);
  // The page gets the same limit and the same message that LoadFileReply uses; keep the two texts
  // alike.
  out.Key("maxFileBytes").Value(static_cast<std::int64_t>(kMaxFileBytes));
  out.Key("tooLarge")
      .Value("Die Datei ist größer als 1 MB; ein Datensatz ist nur wenige Bytes groß.");
  out.EndObject();
  return out.Text();
}

std::string ReadFormText(std::string_view text) {
  const JsonValue request = ParseJson(text);
  // A reference into `request`, which must stay alive as long as the form is used.
  const JsonValue& form = request["form"];
  const FormResult result = ReadForm(form);
  JsonWriter out;
  out.BeginObject().Key("problems").BeginArray();
  for (const FormProblem& problem : result.problems) {
    out.BeginObject().Key("field").Value(FieldKey(problem.field));
    out.Key("from").Value(static_cast<std::int64_t>(problem.from));
    out.Key("length").Value(static_cast<std::int64_t>(problem.length));
    out.Key("message").Value(problem.message).EndObject();
  }
  out.EndArray().Key("setup");
  if (result.setup) {
    WriteSetup(out, *result.setup);
  } else {
    out.Null();
  }
  // The hub is judged only when the form gave a set-up. Without a warning the reply holds an empty
  // text, not null.
  const std::optional<std::string> warning =
      result.setup ? HubLimitWarning(*result.setup) : std::nullopt;
  out.Key("warning").Value(warning ? "Hinweis: " + *warning : std::string());
  // -1 stands for sprockets that match no cassette preset or cannot be read as a list.
  std::int64_t cassette = -1;
  std::string sprockets;
  for (const char c : form["sprockets"].String()) sprockets += c;
  // The match looks at the sprockets text alone, so a cassette is recognised even while other
  // fields have problems.
  if (const auto teeth = ParseTeethList(sprockets)) {
    if (const auto index = CassetteWithTeeth(*teeth)) cassette = static_cast<std::int64_t>(*index);
  }
  out.Key("cassette").Value(cassette).EndObject();
  return out.Text();
}

// The model of the last ComputeReply, whose sequences and summary
// SequencesReply gives: the page asks for them in the moment after the
// table and the chart are shown.
std::optional<ChartModel>& LastModel() {
  // Empty until the first successful ComputeText, and shared by later calls; each new chart
  // replaces the one before.
  static std::optional<ChartModel> model;
  return model;
}

std::string ComputeText(std::string_view text) {
  const JsonValue request = ParseJson(text);
  const Quantity quantity = QuantityOfRequest(request);
  const std::vector<Entry> entries = ReadEntries(request);
  ChartOptions options;
  options.quantity = quantity;
  // Without this member the default of ChartOptions applies.
  if (!request["nearPercent"].IsNull()) {
    options.nearPercent = static_cast<int>(request["nearPercent"].Whole(0, kMaxNearPercent));
  }
  std::vector<ChartInput> inputs;
  // The inputs are built in the order of the entries, which also gives unnamed ones their numbers.
  for (std::size_t i = 0; i < entries.size(); ++i) {
    inputs.push_back(InputOf(entries[i], i, quantity));
  }
  ChartModel model = ComputeGearChart(inputs, options);
  // The selection must name an existing entry: with three entries 0 .. 2 is accepted. Anything
  // else throws before the index is used below.
  const std::size_t selected = static_cast<std::size_t>(
      request["selected"].Whole(0, static_cast<std::int64_t>(entries.size()) - 1));
  JsonWriter out;
  out.BeginObject();
  WriteComputed(out, model, inputs[selected], selected, quantity);
  out.EndObject();
  // The model is moved only after WriteComputed has read it. If anything above throws, the former
  // model stays, and SequencesText still answers for the last chart that succeeded.
  LastModel() = std::move(model);
  return out.Text();
}

std::string SequencesText() {
  // Asking for sequences before any chart was computed gives an error reply instead of reading an
  // empty optional.
  if (!LastModel()) throw JsonError("JSON: noch nichts berechnet");
  JsonWriter out;
  out.BeginObject();
  WriteSequences(out, *LastModel());
  out.EndObject();
  return out.Text();
}

// A file name for a set-up without one: its name without the characters
// file systems refuse, and ".zpf".
std::string FileNameFor(const Entry& entry) {
  // Past this line the set-up is dereferenced, so an entry without a file name must have one;
  // FileBytesText checks that first.
  if (entry.fileName) return *entry.fileName;
  std::string name;
  for (const char c : Cp1252ToUtf8(entry.setup->name)) {
    // Unsigned, so that the bytes of a multi-byte UTF-8 character, all from 0x80, are not taken
    // for control characters.
    const unsigned char b = static_cast<unsigned char>(c);
    if (b < 0x20 || std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos) continue;
    name += c;
  }
  // Trimming follows the filter, because dropping a character can bare a blank or dot: " .a/b: "
  // becomes " .ab ", then "ab" and at last "ab.zpf".
  const std::size_t first = name.find_first_not_of(" .");
  name = first == std::string::npos ? "" : name.substr(first);
  while (!name.empty() && (name.back() == ' ' || name.back() == '.')) name.pop_back();
  // A name made up of nothing but refused characters, blanks and dots still needs a stem.
  if (name.empty()) name = "Antrieb";
  return name + ".zpf";
}

std::string FileBytesText(std::string_view text) {
  const JsonValue request = ParseJson(text);
  const Entry entry = ReadEntry(request["entry"]);
  // The entry's own reason is the message if it has one.
  if (!entry.setup) throw Error(entry.missing.empty() ? "keine Eingabe" : entry.missing);
  const std::string bytes = files::SetupFileBytes(*entry.setup);
  JsonWriter out;
  out.BeginObject().Key("bytes").Bytes(bytes);
  out.Key("fileName").Value(FileNameFor(entry)).EndObject();
  return out.Text();
}

// The longest fragment a link may have: four set-ups of a few hundred
// bytes each take a few kB.
constexpr std::size_t kMaxFragment = 64 * 1024;

// Callers go on to use the value they have just checked; that holds because this function never
// returns.
[[noreturn]] void LinkFails(const std::string& why) {
  throw Error("Der Link lässt sich nicht öffnen: " + why);
}

// A text of the link inside a message, shortened.
std::string LinkQuoted(std::string_view text) {
  // The cut counts bytes, so it may split a character; the broken rest then becomes U+FFFD in the
  // round trip below.
  std::string shown(text.substr(0, 40));
  if (text.size() > 40) shown += "…";
  // As the page shows it: bytes that are not UTF-8 become U+FFFD.
  return "„" + ParseJson(JsonQuoted(shown)).String() + "“";
}

// "antrieb=FILE" or "antrieb=FILE.NAME": the data set file and the file's
// name, each base64url.
void OpenLinkSetup(JsonWriter& out, std::string_view value, int number,
                   const std::string& scratchPath) {
  const std::string which = "Antrieb " + std::to_string(number);
  // The dot is not in the base64url alphabet, so the first one must be the separator. Without a
  // dot the whole value is the data set file.
  const std::size_t dot = value.find('.');
  const std::optional<std::string> bytes = Base64UrlDecoded(value.substr(0, dot));
  std::optional<std::string> name;
  if (dot != std::string_view::npos) {
    name = Base64UrlDecoded(value.substr(dot + 1));
    // A dot promises a name, so an empty one is refused like an undecodable one. The limit of 255
    // counts bytes.
    if (!name || name->empty() || name->size() > 255) LinkFails(which + " ist beschädigt.");
    *name = ParseJson(JsonQuoted(*name)).String();
  }
  // Empty data is refused here, before a scratch file is written.
  if (!bytes || bytes->empty()) LinkFails(which + " ist beschädigt.");
  files::LoadedSetup loaded;
  try {
    // The reader's error is caught to put the number of the set-up before it, which tells the user
    // which part of the link failed.
    loaded = LoadBytes(*bytes, scratchPath);
  } catch (const Error& e) {
    LinkFails(which + ": " + ErrorBoxText(e.what()));
  }
  WriteLoaded(out, loaded, name);
}

// "anzeige=WORD&antrieb=…&antrieb=…": the quantity at most once, one to four
// set-ups.
std::string OpenLinkText(std::string_view fragment, const std::string& scratchPath) {
  // The fragment is accepted with or without its "#", which does not count towards the length.
  if (!fragment.empty() && fragment.front() == '#') fragment.remove_prefix(1);
  if (fragment.size() > kMaxFragment) LinkFails("Er ist zu lang.");
  std::optional<Quantity> quantity;
  int setups = 0;
  // The set-ups get a writer of their own, because the quantity comes first in the reply but may
  // come last in the link.
  JsonWriter entries;
  entries.BeginArray();
  while (!fragment.empty()) {
    const std::size_t amp = fragment.find('&');
    const std::string_view part = fragment.substr(0, amp);
    // Without a further "&" the rest becomes empty, which ends the loop after this part.
    fragment = amp == std::string_view::npos ? std::string_view() : fragment.substr(amp + 1);
    const std::size_t eq = part.find('=');
    const std::string_view key = part.substr(0, eq);
    // The value begins after the first "=", and later ones stay in it: "antrieb=QQ==" gives
    // "QQ==", whose padding Base64UrlDecoded takes off.
    const std::string_view value = eq == std::string_view::npos ? "" : part.substr(eq + 1);
    // A second "anzeige", or one without "=", fails this test and ends in the last branch as an
    // unknown part.
    if (key == "anzeige" && eq != std::string_view::npos && !quantity) {
      const std::optional<std::string> word = PercentDecoded(value);
      quantity = word ? QuantityOfWord(*word) : std::nullopt;
      if (!quantity)
        LinkFails("Er nennt keine Anzeige, die Zapfel kennt: " + LinkQuoted(value) + ".");
    } else if (key == "antrieb" && eq != std::string_view::npos) {
      // Counting comes before decoding, so a set-up too many is refused without being read.
      if (++setups > kMaxEntries) LinkFails("Er enthält mehr als 4 Antriebe.");
      OpenLinkSetup(entries, value, setups, scratchPath);
    } else if (!part.empty()) {
      LinkFails("Er enthält " + LinkQuoted(part) + ", das Zapfel nicht kennt.");
    }
  }
  if (setups == 0) LinkFails("Er enthält keinen Antrieb.");
  entries.EndArray();
  JsonWriter out;
  out.BeginObject().Key("quantity");
  // A link without "anzeige" opens with the quantity shown after loading.
  out.Value(QuantityInfo(quantity.value_or(*QuantityOf(kDisplayModeAfterLoad))).word);
  out.Key("entries").Raw(entries.Text()).EndObject();
  return out.Text();
}

}  // namespace

std::string PresetsReply() {
  return Guarded([] { return Presets(); });
}

std::string ReadFormReply(std::string_view request) {
  return Guarded([&] { return ReadFormText(request); });
}

std::string LoadFileReply(std::string_view fileName, std::string_view bytes,
                          const std::string& scratchPath) {
  return Guarded([&] {
    // The size is checked before anything is written to the scratch path; a file of exactly the
    // limit is still accepted.
    if (bytes.size() > kMaxFileBytes) {
      throw Error("Die Datei ist größer als 1 MB; ein Datensatz ist nur wenige Bytes groß.");
    }
    const files::LoadedSetup loaded = LoadBytes(bytes, scratchPath);
    JsonWriter out;
    WriteLoaded(out, loaded, std::string(fileName));
    return out.Text();
  });
}

std::string ComputeReply(std::string_view request) {
  return Guarded([&] { return ComputeText(request); });
}

std::string SequencesReply() {
  return Guarded([] { return SequencesText(); });
}

std::string FileBytesReply(std::string_view request) {
  return Guarded([&] { return FileBytesText(request); });
}

std::string LinkReply(std::string_view request) {
  return Guarded([&] {
    const JsonValue value = ParseJson(request);
    const Quantity quantity = QuantityOfRequest(value);
    // The quantity is always written, even the default one, so the link keeps its meaning if the
    // default changes.
    std::string fragment = "anzeige=" + PercentEncoded(QuantityInfo(quantity).word);
    const std::vector<Entry> entries = ReadEntries(value);
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const Entry& entry = entries[i];
      const std::string name = EntryName(entry, i);
      // One entry without a set-up fails the whole link, so no link is made that silently leaves a
      // drive out.
      if (!entry.setup)
        throw Error(name + ": " + (entry.missing.empty() ? "keine Eingabe" : entry.missing));
      std::string bytes;
      try {
        bytes = files::SetupFileBytes(*entry.setup);
      } catch (const Error& e) {
        // The entry's name is put before the message, since with several set-ups the bare reason
        // would not tell which one failed.
        throw Error(name + ": " + e.what());
      }
      fragment += "&antrieb=" + Base64UrlEncoded(bytes);
      // Neither "." nor "&" occurs in base64url, so OpenLinkText can split the parts again: the
      // file byte "A" with the name "a" gives "antrieb=QQ.YQ". Set-ups without a file carry no
      // dot.
      if (entry.fileName) fragment += "." + Base64UrlEncoded(*entry.fileName);
    }
    JsonWriter out;
    out.BeginObject().Key("fragment").Value(fragment).EndObject();
    return out.Text();
  });
}

std::string OpenLinkReply(std::string_view fragment, const std::string& scratchPath) {
  return Guarded([&] { return OpenLinkText(fragment, scratchPath); });
}

}  // namespace zapfel::web
