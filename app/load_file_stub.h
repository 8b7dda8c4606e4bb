// TO BE REPLACED: stands in for TForm1::LoadFile until the window has it.
// Then main.cpp calls form.LoadFile(path) and this file and
// load_file_stub.cpp go away.
#pragma once

#include <string>

namespace zapfel::ui {
class TForm1;
}

namespace zapfel::app {

// Loads nothing yet.
void LoadFile(ui::TForm1& form, const std::string& path);

}  // namespace zapfel::app
