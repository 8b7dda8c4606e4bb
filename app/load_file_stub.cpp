// TO BE REPLACED by TForm1::LoadFile (see load_file_stub.h).
#include "app/load_file_stub.h"

namespace zapfel::app {

void LoadFile(ui::TForm1& /*form*/, const std::string& /*path*/) {}

}  // namespace zapfel::app
