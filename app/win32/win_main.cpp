// Entry point of tarnwick.exe.
#include <windows.h>

#include "app/win32/base_template_app.h"
#include "platform/desktop.h"
#include "platform/win32/win32_desktop.h"

namespace {

// The one application object, constructed before WinMain runs.
tw::CBaseTemplateApp theApp;

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int show) {
    // Never destroyed: detached worker threads (the aim search, the news
    // ticker) may still use it while the process ends.
    auto* desktop = new tw::win32::Win32Desktop();
    tw::SetCurrentDesktop(desktop);
    return tw::dlg::App::RunCurrent(instance, commandLine, show);
}
