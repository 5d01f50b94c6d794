// Entry point of tarnwick.exe.
#include <windows.h>

#include "app/win32/base_template_app.h"

namespace {

// The one application object, constructed before WinMain runs.
tw::CBaseTemplateApp theApp;

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int show) {
    return tw::dlg::App::RunCurrent(instance, commandLine, show);
}
