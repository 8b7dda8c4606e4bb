// The module's functions as the page calls them: each takes UTF-8 texts and
// gives the reply's JSON text, which stays valid until the next call.
#include <string>
#include <string_view>

#include "web/web_api.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>
#define ZAPFEL_EXPORT EMSCRIPTEN_KEEPALIVE
#else
#define ZAPFEL_EXPORT
#endif

namespace {

// Where a file's bytes are put for the reader: the module's own file system
// in memory, never a disk.
constexpr const char* kScratchPath = "/tmp/zapfel-seite.zpf";

const char* Kept(std::string reply) {
  static std::string kept;
  kept = std::move(reply);
  return kept.c_str();
}

}  // namespace

extern "C" {

ZAPFEL_EXPORT const char* zapfel_presets() { return Kept(zapfel::web::PresetsReply()); }

ZAPFEL_EXPORT const char* zapfel_read_form(const char* request) {
  return Kept(zapfel::web::ReadFormReply(request));
}

ZAPFEL_EXPORT const char* zapfel_load_file(const char* fileName, const char* bytes, int length) {
  const std::string_view data(bytes, length > 0 ? static_cast<std::size_t>(length) : 0);
  return Kept(zapfel::web::LoadFileReply(fileName, data, kScratchPath));
}

ZAPFEL_EXPORT const char* zapfel_compute(const char* request) {
  return Kept(zapfel::web::ComputeReply(request));
}

ZAPFEL_EXPORT const char* zapfel_sequences() { return Kept(zapfel::web::SequencesReply()); }

ZAPFEL_EXPORT const char* zapfel_file_bytes(const char* request) {
  return Kept(zapfel::web::FileBytesReply(request));
}

ZAPFEL_EXPORT const char* zapfel_link(const char* request) {
  return Kept(zapfel::web::LinkReply(request));
}

ZAPFEL_EXPORT const char* zapfel_open_link(const char* fragment) {
  return Kept(zapfel::web::OpenLinkReply(fragment, kScratchPath));
}

}  // extern "C"
