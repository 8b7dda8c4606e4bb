// What the page asks of the calculator, each as a JSON request and a JSON
// reply (json.h): the presets, the editor's form read, a data set file read,
// the table, shift sequence, summary and chart of the set-ups, a set-up's
// file, and the link that holds the set-ups. Every text and every digit the
// page shows comes from here; the page lays them out and draws.
//
// No function throws: a request that is not what the page sends gives
// {"error": "…"}.
//
// A set-up the page holds ("entry") is {"fileName": name or null, "changed":
// whether it was edited since it was read, "windowHeld": whether the main
// window holds the file whole (then it is judged by the window's rules, as
// the overview and the command line judge such a file), "setup": the set-up
// (setup_json.h) or null while its form has never been right, "missing": why
// not}.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zapfel::web {

// The largest file the page reads, in bytes: a data set file is a few
// hundred.
inline constexpr std::size_t kMaxFileBytes = 1 << 20;

// The page can hold this many set-ups (the overview's: its own and three).
inline constexpr int kMaxEntries = 4;

// {"cassettes": [{"name", "teeth"}], "hubs" and "gearboxes": [{"index",
// "name", "ratios", "stepless"}], "tires": [text], "quantities": [{"name",
// "word"}], "newForm": the form of a new set-up, "maxFileBytes",
// "tooLarge": the message for a larger file}.
std::string PresetsReply();

// {"form": form} → {"problems": [{"field", "from", "length", "message"}],
// "setup": set-up or null, "warning": the hub's limit warning or "",
// "cassette": index of the cassette whose teeth are typed, or -1}.
std::string ReadFormReply(std::string_view request);

// A data set file's bytes, read as the overview reads a compared file, named
// `fileName` (UTF-8). `scratchPath` is where the bytes are written for the
// reader meanwhile. → {"entry": entry, "form": the form showing it} or
// {"error": the message, "line": the line it names or 0}.
std::string LoadFileReply(std::string_view fileName, std::string_view bytes,
                          const std::string& scratchPath);

// {"quantity": word, "selected": index, "nearPercent", "entries": [entry]}
// → {"names", "table" (of the selected entry), "chart", "description"}.
std::string ComputeReply(std::string_view request);

// The shift sequences and the summary of the set-ups of the last
// ComputeReply: {"sequences": [{"name", "complete", "missing", "rows"}],
// "summary", "sequenceCsv"}. Apart so that the page shows the table and the
// chart first; a set-up's sequence can run to hundreds of rows.
std::string SequencesReply();

// {"entry": entry} → {"bytes": the data set file (one character per byte),
// "fileName"} or {"error"}.
std::string FileBytesReply(std::string_view request);

// {"quantity": word, "entries": [entry]} → {"fragment": text after "#"} or
// {"error"}.
std::string LinkReply(std::string_view request);

// The fragment of a link (with or without "#") → {"quantity": word,
// "entries": [{"entry", "form"}]} or {"error"}: a link edited by hand gives
// a German message and nothing else.
std::string OpenLinkReply(std::string_view fragment, const std::string& scratchPath);

}  // namespace zapfel::web
