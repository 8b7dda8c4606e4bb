// The web edition's requests and replies: JSON that reads back exactly, the
// editor's messages for a typed form, the table against the main window's,
// files and links that hold the same set-ups.
#include "web/web_api.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/drive_presets.h"
#include "core/drive_setup.h"
#include "core/gear_table.h"
#include "core/table_export.h"
#include "files/setup_file.h"
#include "gear_examples.h"
#include "test_files.h"
#include "web/json.h"
#include "web/link.h"
#include "web/setup_json.h"

namespace zapfel::web {
namespace {

std::vector<std::string> StringsOf(const JsonValue& value) {
  std::vector<std::string> texts;
  for (const JsonValue& item : value.Array()) texts.push_back(item.String());
  return texts;
}

// Writes one entry as the requests carry it. Without a file name the field is JSON null, not an
// empty text, and the link test expects that null back.
std::string EntryJson(const DriveSetup& setup, bool windowHeld = false,
                      const char* fileName = nullptr) {
  JsonWriter out;
  out.BeginObject().Key("fileName");
  if (fileName) {
    out.Value(fileName);
  } else {
    out.Null();
  }
  out.Key("changed").Value(false).Key("windowHeld").Value(windowHeld).Key("setup");
  WriteSetup(out, setup);
  out.Key("missing").Value("").EndObject();
  return out.Text();
}

// The quantity is pasted in without escaping, so it must be a plain word; the entry must already
// be finished JSON, as EntryJson gives it. The only entry is also the selected one.
JsonValue Compute(const std::string& entry, const char* quantity) {
  return ParseJson(ComputeReply(std::string("{\"quantity\":\"") + quantity +
                                "\",\"selected\":0,\"entries\":[" + entry + "]}"));
}

DriveSetup Rohloff() {
  DriveSetup setup;
  setup.name = "Reiserad Rohloff";
  setup.chainrings = {40};
  setup.sprockets = {16};
  setup.hub = UnitPresetNamed("Rohloff Speedhub 500/14");
  setup.wheel = WheelFromCircumference(2150);
  return setup;
}

// ------------------------------------------------------------------ JSON

TEST(WebJson, TextsAreEscapedAndReadBackExactly) {
  // The text with the zero byte needs its explicit length of 4, or the string would end before its
  // first character. U+2028 and U+2029 are escaped although JSON allows them bare, since older
  // JavaScript takes them for line ends; other characters beyond ASCII stay as they are.
  const struct {
    std::string text;
    std::string json;
  } cases[] = {
      {"", "\"\""},
      {"9.12", "\"9.12\""},
      {"say \"52\" \\ 34", "\"say \\\"52\\\" \\\\ 34\""},
      {"a\r\nb\tc", "\"a\\r\\nb\\tc\""},
      {std::string("\x00\x01\x1f\x7f", 4), "\"\\u0000\\u0001\\u001f\\u007f\""},
      {"Zähne × 2.71–8.38 „x“ €", "\"Zähne × 2.71–8.38 „x“ €\""},
      {"\u2028\u2029</script>", "\"\\u2028\\u2029</script>\""},
      {"\U0001F6B2", "\"\U0001F6B2\""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(JsonQuoted(c.text), c.json);
    EXPECT_EQ(ParseJson(c.json).String(), c.text) << c.json;
  }
}

// Each byte that starts no character becomes one U+FFFD.
TEST(WebJson, BytesThatAreNotUtf8BecomeTheReplacementCharacter) {
  // In order: a byte that never occurs in UTF-8, a lead byte followed by the plain "b", an
  // overlong form, a surrogate, and a value above U+10FFFF. The three bytes of the surrogate
  // become three replacement characters, not one.
  for (const std::string bytes : {"\xff", "\xc3", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80"}) {
    std::string replaced;
    for (std::size_t k = 0; k < bytes.size(); ++k) replaced += "\uFFFD";
    EXPECT_EQ(ParseJson(JsonQuoted("a" + bytes + "b")).String(), "a" + replaced + "b");
  }
}

// Byte 0xe4 travels as the character U+00E4, whatever the code page of the data. This lets
// Windows-1252 texts and whole files pass through JSON unchanged. A character from U+0100 up
// stands for no byte, so Bytes() throws on it.
TEST(WebJson, DataTextsTravelAsOneCharacterPerByte) {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  JsonWriter out;
  out.BeginArray().Bytes(bytes).EndArray();
  EXPECT_EQ(ParseJson(out.Text()).Array().at(0).Bytes(), bytes);
  EXPECT_THROW(ParseJson("\"\\u0100\"").Bytes(), JsonError);
}

// 0.1 is written with 17 significant digits, enough for each double to read back as the very same
// value; that is why the last check may compare exactly. Shorter values such as -2.5 get no
// trailing zeros.
TEST(WebJson, WriterPlacesCommasAndNumbers) {
  JsonWriter out;
  out.BeginObject().Key("a").BeginArray().Value(1).Value(-2.5).Value(0.1).EndArray();
  out.Key("b").BeginObject().EndObject().Key("c").Value(true).Key("d").Null().EndObject();
  EXPECT_EQ(out.Text(), "{\"a\":[1,-2.5,0.10000000000000001],\"b\":{},\"c\":true,\"d\":null}");
  EXPECT_EQ(ParseJson(out.Text())["a"].Array()[2].Number(), 0.1);
}

TEST(WebJson, RefusesWhatIsNotJson) {
  // 65 arrays inside each other are too deep. The text has 65 opening brackets at 0 to 64 and 65
  // closing ones at 65 to 129.
  std::string deep(65, '[');
  deep += std::string(65, ']');
  // Some of these go beyond plain syntax: a key given twice, half a surrogate pair in either
  // order, a raw control character, a byte that is not UTF-8, and text after the end of the value.
  for (const std::string& text :
       std::vector<std::string>{"", "{", "[1,]", "{\"a\":1,}", "01", "1.", "-", "1e", "\"\\x\"",
                                "\"a\x01\"", "\"\\ud800\"", "\"\\udc00\"", "nul", "[1] 2",
                                "{\"a\":1,\"a\":2}", "'a'", "\"\xff\"", deep}) {
    EXPECT_THROW(ParseJson(text), JsonError) << text;
  }
  // Cuts 63 brackets out of each half. At this depth the text is accepted, and the outermost array
  // has one element, the next array.
  EXPECT_EQ(ParseJson(deep.substr(1, 63) + deep.substr(66, 63)).Array().size(), 1u);
}

// ------------------------------------------------------------------ links

TEST(WebLink, Base64UrlRoundTripsAndRefusesOtherTexts) {
  EXPECT_EQ(Base64UrlEncoded("f"), "Zg");
  EXPECT_EQ(Base64UrlEncoded("fo"), "Zm8");
  EXPECT_EQ(Base64UrlEncoded("foo"), "Zm9v");
  // The bits 11111011 11111111 split into 62, 63 and 60 (the last filled up with two zero bits),
  // which are "-", "_" and "8". The first two are where the URL alphabet differs from the ordinary
  // one.
  EXPECT_EQ(Base64UrlEncoded("\xfb\xff"), "-_8");
  std::string bytes;
  // Lengths 0 to 69 meet each remainder of a division by three many times, and so each possible
  // length of the last group.
  for (int n = 0; n < 70; ++n) {
    EXPECT_EQ(Base64UrlDecoded(Base64UrlEncoded(bytes)), bytes);
    bytes += static_cast<char>(n * 37 + 11);
  }
  // One leftover character ("Z", or the "Y" after "Zm9v") carries only six bits, too few for a
  // byte. "Zh" is refused because the unused low bits of "h" (33, binary 100001) are not zero;
  // "Zg" is the one spelling of "f". Padding, line ends and the ordinary "+" and "/" are refused
  // too.
  for (const char* text : {"Z", "Zh", "Zm9=v", "Zm+v", "Zm/v", "Zm9v\n", "Zm9vY"}) {
    EXPECT_FALSE(Base64UrlDecoded(text)) << text;
  }
  EXPECT_EQ(PercentEncoded("übersetzung a&b"), "%C3%BCbersetzung%20a%26b");
  EXPECT_EQ(PercentDecoded("%C3%BCber%20x"), "über x");
  EXPECT_FALSE(PercentDecoded("%C"));
  EXPECT_FALSE(PercentDecoded("%zz"));
}

// ------------------------------------------------------------------ the form

std::string FormRequest(const std::string& sprockets, const std::string& name = "Tour",
                        const std::string& cadence = "90") {
  // Everything but the name, the sprockets and the cadence is fixed and valid, so a problem in the
  // reply can come only from the arguments.
  return "{\"form\":{\"name\":" + JsonQuoted(name) +
         ",\"chainrings\":\"50 34\",\"sprockets\":" + JsonQuoted(sprockets) +
         ",\"hub\":{\"pick\":\"none\",\"preset\":0,\"ratios\":\"\",\"own\":null},"
         "\"gearbox\":{\"pick\":\"none\",\"preset\":0,\"ratios\":\"\",\"own\":null},"
         "\"wheel\":{\"given\":\"etrto\",\"tire\":0,\"etrto\":\"37-622\",\"circumference\":\"\","
         "\"radius\":\"\"},\"cadence\":" +
         JsonQuoted(cadence) + ",\"crank\":\"170\"}}";
}

TEST(WebForm, WrongEntriesGetTheEditorsMessageInTheirField) {
  // `from` and `length` mark the wrong part inside the field: in "11-1x-13" the "1x" starts at 3
  // and is 2 long. They count characters, not bytes: the snowman takes three bytes in UTF-8 but
  // has length 1. The cadence messages concern the whole field and carry 0, 0.
  const struct {
    std::string sprockets, name, cadence;
    std::string field;
    std::int64_t from, length;
    std::string message;
  } cases[] = {
      {"11-1x-13", "Tour", "90", "sprockets", 3, 2, "Zapfel: „1x“ ist keine Zähnezahl."},
      {"11-", "Tour", "90", "sprockets", 2, 1,
       "Zapfel: „-“ steht nicht zwischen zwei Zähnezahlen."},
      {"11 12", "Tour \u2603", "90", "name", 5, 1,
       "Name: „\u2603“ kann ein Datensatz nicht speichern; möglich sind die Zeichen von "
       "Windows-1252."},
      {"11 12", "Tour", "9o", "cadence", 0, 0,
       "Trittfrequenz in 1/min: „9o“ ist keine ganze Zahl; möglich sind 30 bis 200."},
      {"11 12", "Tour", "", "cadence", 0, 0,
       "Trittfrequenz in 1/min: Keine Zahl angegeben; möglich sind 30 bis 200."},
      {"11 12", "Tour", "250", "cadence", 0, 0,
       "Trittfrequenz in 1/min: Trittfrequenz 250: möglich sind 30 bis 200."},
  };
  for (const auto& c : cases) {
    const JsonValue reply = ParseJson(ReadFormReply(FormRequest(c.sprockets, c.name, c.cadence)));
    // Must stop the test here, since the next line takes the first problem. The count also shows
    // that one wrong entry brings no follow-up messages for the right fields.
    ASSERT_EQ(reply["problems"].Array().size(), 1u) << c.message;
    const JsonValue& problem = reply["problems"].Array()[0];
    EXPECT_EQ(problem["field"].String(), c.field);
    EXPECT_EQ(problem["from"].Number(), c.from) << c.message;
    EXPECT_EQ(problem["length"].Number(), c.length) << c.message;
    EXPECT_EQ(problem["message"].String(), c.message);
    EXPECT_TRUE(reply["setup"].IsNull());
  }
}

TEST(WebForm, RightFormGivesTheSetUpAndNamesItsCassette) {
  const CassettePreset& cassette = CassettePresets()[3];
  // The preset's own teeth text is typed into the field, and the reply must recognise it and give
  // back the preset's index, 3. The name goes in as UTF-8 and comes out of ReadSetup as the single
  // byte 0xe4.
  const JsonValue reply =
      ParseJson(ReadFormReply(FormRequest(std::string(cassette.teeth), "Tour \xc3\xa4")));
  EXPECT_TRUE(reply["problems"].Array().empty());
  EXPECT_EQ(reply["cassette"].Number(), 3);
  const DriveSetup setup = ReadSetup(reply["setup"]);
  EXPECT_EQ(setup.name, "Tour \xe4");  // Windows-1252
  EXPECT_EQ(setup.chainrings, (std::vector<std::int32_t>{50, 34}));
  EXPECT_EQ(setup.sprockets, PresetTeeth(cassette));
  EXPECT_EQ(setup.wheel, WheelFromEtrto(37, 622));
}

// ------------------------------------------------------------------ the table

// The main window's cells, steps and CSV for its own data sets, which the
// page computes through the chart model.
TEST(WebTable, WindowDataSetsShowTheWindowsCellsAndSteps) {
  using test::Lists;
  // The last set stretches the range: its largest ratio is 999/1, its smallest 1/998.
  const GearDataSet sets[] = {
      Lists({52, 42, 30}, {12, 13, 14, 15, 16, 17, 19, 21, 23}),
      Lists({48}, {11, 13, 15, 17, 19, 22, 25, 28, 32}, 2155, 75),
      Lists({53, 39}, {11, 12}, 1990, 110),
      Lists({999, 500, 20, 1}, {1, 2, 998}, 4000, 200),
  };
  const struct {
    DisplayMode mode;
    const char* word;
  } modes[] = {{DisplayMode::Ratio, "übersetzung"},
               {DisplayMode::Development, "entfaltung"},
               {DisplayMode::Speed, "tempo"}};
  for (const GearDataSet& data : sets) {
    const DriveSetup setup = SetupFromDataSet(data, WheelSizeKind::Circumference);
    for (const auto& mode : modes) {
      // The reference is computed straight from the data set; the reply below takes the way
      // through set-up, JSON request and table.
      const GearTableTexts window = ComputeGearTable(data, mode.mode);
      ASSERT_TRUE(window.ready);
      const JsonValue table = Compute(EntryJson(setup), mode.word)["table"];
      ASSERT_TRUE(table["complete"].Bool()) << table["missing"].String();
      std::vector<std::vector<std::string>> columns;
      for (int i = 0; i < data.ChainringCount; ++i) {
        columns.emplace_back();
        for (int j = 0; j < data.SprocketCount; ++j) {
          // The window's texts are padded with blanks, the reply's are not. The indices also swap:
          // the window keeps [chainring][sprocket], the reply has one row per sprocket with a cell
          // per chainring.
          const std::string cell = Trimmed(window.cells->texts[i][j]);
          columns.back().push_back(cell);
          EXPECT_EQ(table["cells"].Array()[j].Array()[i].String(), cell);
        }
      }
      std::vector<std::string> chainrings, sprockets;
      for (int i = 0; i < data.ChainringCount; ++i)
        chainrings.push_back(std::to_string(data.Chainrings[i]));
      for (int j = 0; j < data.SprocketCount; ++j)
        sprockets.push_back(std::to_string(data.Sprockets[j]));
      EXPECT_EQ(table["csv"].String(),
                CommaSeparated(GearTableRows(chainrings, sprockets, columns)));
      const auto& steps = table["steps"].Array();
      // The window's steps can be absent or empty, and the reply leaves those out, so they are
      // dropped before the lists are compared. The sprocket steps are the second row of the reply
      // and the total is its last.
      std::vector<std::string> sprocketSteps;
      for (const auto& text : window.steps.sprocket) {
        if (text && !text->empty()) sprocketSteps.push_back(Trimmed(*text));
      }
      EXPECT_EQ(StringsOf(steps[1]["cells"]), sprocketSteps);
      EXPECT_EQ(steps.back()["cells"].Array()[0].String(), Trimmed(*window.steps.total));
    }
  }
}

TEST(WebTable, HubTableHasAColumnOfHubGearsAndTheHubsRange) {
  const JsonValue table = Compute(EntryJson(Rohloff()), "zoll")["table"];
  ASSERT_TRUE(table["complete"].Bool());
  EXPECT_EQ(StringsOf(table["lines"]),
            (std::vector<std::string>{"Anzeige von: Zoll", "Nabe: Rohloff Speedhub 500/14"}));
  EXPECT_EQ(StringsOf(table["chainrings"]), std::vector<std::string>{"40"});
  EXPECT_EQ(table["hubGears"].Array().size(), 14u);
  const auto& cells = table["cells"].Array();
  // The steps and the range are not worked out from these rounded cells: 21.3 / 18.8 is 1.133,
  // which would show as 13 % and not 14 %, and 98.8 / 18.8 is 5.255, not the 527 % expected below.
  EXPECT_EQ(cells.front().Array()[0].String(), "18.8");
  EXPECT_EQ(cells[1].Array()[0].String(), "21.3");
  EXPECT_EQ(cells.back().Array()[0].String(), "98.8");
  const auto& steps = table["steps"].Array();
  ASSERT_EQ(steps.size(), 5u);
  EXPECT_EQ(steps[2]["label"].String(), "Sprünge Nabe");
  // 14 hub gears have 13 steps between them. With one chainring and one sprocket the hub alone
  // makes the range, so the total repeats its 527 %.
  EXPECT_EQ(StringsOf(steps[2]["cells"]), std::vector<std::string>(13, "14 %"));
  EXPECT_EQ(StringsOf(steps[3]["cells"]), std::vector<std::string>{"527 %"});
  EXPECT_EQ(steps[4]["label"].String(), "gesamt");
  EXPECT_EQ(StringsOf(steps[4]["cells"]), std::vector<std::string>{"527 %"});
  const std::string csvStart = "Nabe,Zähne,40\r\n1,16,18.8\r\n";
  EXPECT_EQ(table["csv"].String().substr(0, csvStart.size()), csvStart);
}

TEST(WebTable, SetUpWithoutGearsSaysWhatItLacks) {
  DriveSetup setup = Rohloff();
  setup.sprockets.clear();
  const JsonValue reply = Compute(EntryJson(setup), "entfaltung");
  EXPECT_FALSE(reply["table"]["complete"].Bool());
  EXPECT_FALSE(reply["table"]["missing"].String().empty());
  EXPECT_EQ(reply["table"]["cells"].Array().size(), 0u);
  // SequencesReply takes no request; it answers from state kept between calls, so the Compute call
  // above has to come first.
  EXPECT_FALSE(ParseJson(SequencesReply())["sequences"].Array()[0]["complete"].Bool());
}

// ------------------------------------------------------------------ files and links

TEST(WebFile, LoadedFileSavesAsTheSameBytes) {
  test::TempFolder folder;
  const std::string bytes = files::SetupFileBytes(Rohloff());
  const JsonValue loaded = ParseJson(LoadFileReply("reise.zpf", bytes, folder / "scratch.zpf"));
  ASSERT_FALSE(loaded.Has("error")) << loaded["error"].String();
  EXPECT_EQ(loaded["entry"]["fileName"].String(), "reise.zpf");
  EXPECT_FALSE(loaded["entry"]["windowHeld"].Bool());
  EXPECT_EQ(loaded["form"]["wheel"]["circumference"].String(), "2150");
  JsonWriter request;
  request.BeginObject()
      .Key("entry")
      .Raw(EntryJson(ReadSetup(loaded["entry"]["setup"]), false, "reise.zpf"))
      .EndObject();
  const JsonValue saved = ParseJson(FileBytesReply(request.Text()));
  EXPECT_EQ(saved["bytes"].Bytes(), bytes);
  EXPECT_EQ(saved["fileName"].String(), "reise.zpf");
  EXPECT_TRUE(folder.Entries().empty());  // the scratch file is gone
}

TEST(WebFile, MalformedOrHugeFileGivesItsMessageAndLine) {
  test::TempFolder folder;
  std::string bytes = files::SetupFileBytes(Rohloff());
  // Spoils only the key, at the same length, so the rest of the file stays as written.
  bytes.replace(bytes.find("Nabe=Rohloff"), 4, "Nabx");
  JsonValue reply = ParseJson(LoadFileReply("x.zpf", bytes, folder / "s.zpf"));
  // One chainring and one sprocket fill seven lines in the layout of kWinterrad (name, radius,
  // cadence, count, teeth, count, teeth); the spoilt line must be reported beyond them.
  EXPECT_GT(reply["line"].Number(), 7);
  EXPECT_EQ(reply["error"].String().substr(0, 6), "Zeile ");
  // One byte over the limit, and the reply names the size instead of a line.
  reply = ParseJson(LoadFileReply("x.zpf", std::string(kMaxFileBytes + 1, '1'), folder / "s.zpf"));
  EXPECT_EQ(reply["error"].String(),
            "Die Datei ist größer als 1 MB; ein Datensatz ist nur wenige Bytes groß.");
  EXPECT_TRUE(folder.Entries().empty());
}

TEST(WebLink, LinkOpensAsTheSameSetUpsAndNames) {
  test::TempFolder folder;
  DriveSetup road = SetupFromDataSet(test::Lists({52, 42, 30}, {12, 13, 14}));
  road.wheel = WheelFromRadius(335);
  // Split in two because a hex escape takes all hex digits that follow: "\xdfe" would be read as
  // one number.
  road.name =
      "Stra\xdf"
      "e";
  const std::string request = "{\"quantity\":\"zoll\",\"entries\":[" +
                              EntryJson(Rohloff(), false, "reise rohloff.zpf") + "," +
                              EntryJson(road, true) + "]}";
  const JsonValue link = ParseJson(LinkReply(request));
  ASSERT_FALSE(link.Has("error")) << link["error"].String();
  const std::string fragment = link["fragment"].String();
  // The space in the file name must therefore be encoded, and the fragment can stand in an address
  // as it is.
  EXPECT_EQ(fragment.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                       "0123456789-_.=&%"),
            std::string::npos);
  // Opened with the leading "#"; the next test also passes fragments without it.
  const JsonValue opened = ParseJson(OpenLinkReply("#" + fragment, folder / "s.zpf"));
  ASSERT_FALSE(opened.Has("error")) << opened["error"].String();
  EXPECT_EQ(opened["quantity"].String(), "zoll");
  const auto& entries = opened["entries"].Array();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(ReadSetup(entries[0]["entry"]["setup"]), Rohloff());
  EXPECT_EQ(entries[0]["entry"]["fileName"].String(), "reise rohloff.zpf");
  EXPECT_EQ(ReadSetup(entries[1]["entry"]["setup"]), road);
  EXPECT_TRUE(entries[1]["entry"]["fileName"].IsNull());
  EXPECT_TRUE(entries[1]["entry"]["windowHeld"].Bool());
  // The set-up keeps the name in Windows-1252, with one byte for "ß", while the form shows it as
  // UTF-8.
  EXPECT_EQ(entries[1]["form"]["name"].String(), "Straße");
}

TEST(WebLink, LinkEditedByHandGivesAMessageAndNothingElse) {
  test::TempFolder folder;
  const std::string good = Base64UrlEncoded(files::SetupFileBytes(Rohloff()));
  // Cut before encoding, so the Base64 is intact and only the file inside is incomplete. That
  // gives a different message from "ist beschädigt", which the cases below get from characters
  // outside the alphabet.
  const std::string broken = Base64UrlEncoded(files::SetupFileBytes(Rohloff()).substr(0, 60));
  const std::string lead = "Der Link lässt sich nicht öffnen: ";
  const struct {
    std::string fragment;
    std::string message;
  } cases[] = {
      {"", "Er enthält keinen Antrieb."},
      {"#anzeige=zoll", "Er enthält keinen Antrieb."},
      {"anzeige=meilen&antrieb=" + good, "Er nennt keine Anzeige, die Zapfel kennt: „meilen“."},
      {"antrieb=" + good + "&farbe=rot", "Er enthält „farbe=rot“, das Zapfel nicht kennt."},
      {"antrieb=" + good.substr(0, good.size() - 5) + "*", "Antrieb 1 ist beschädigt."},
      {"antrieb=" + good + "&antrieb=" + good + ".", "Antrieb 2 ist beschädigt."},
      {"antrieb=" + good + "&antrieb=" + good + "&antrieb=" + good + "&antrieb=" + good +
           "&antrieb=" + good,
       "Er enthält mehr als 4 Antriebe."},
      {std::string(70000, 'a'), "Er ist zu lang."},
  };
  for (const auto& c : cases) {
    const JsonValue reply = ParseJson(OpenLinkReply(c.fragment, folder / "s.zpf"));
    EXPECT_EQ(reply["error"].String(), lead + c.message) << c.fragment.substr(0, 80);
    // Holds also where the first set-up is good and only the second is damaged: no part of such a
    // link is opened.
    EXPECT_FALSE(reply.Has("entries"));
  }
  const JsonValue cut = ParseJson(OpenLinkReply("antrieb=" + broken, folder / "s.zpf"));
  // "Antrieb 1: " is 11 bytes long; the reason after it is left unchecked.
  EXPECT_EQ(cut["error"].String().substr(0, lead.size() + 11), lead + "Antrieb 1: ");
}

}  // namespace
}  // namespace zapfel::web
