// The application object: one static instance per program, whose
// InitInstance runs the main dialog modally.
//
//   class MyApp : public tw::dlg::App {
//       bool InitInstance() override {
//           MainDialog dialog;
//           dialog.DoModal();
//           return false;          // done: no message loop of our own
//       }
//   };
//   MyApp theApp;
//   int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR cmdLine, int show) {
//       return tw::dlg::App::RunCurrent(instance, cmdLine, show);
//   }
#pragma once

#include <windows.h>

#include <string>

namespace tw::dlg {

// Registers the common controls the dialogs use (trackbar and the like).
bool InitCommonControlClasses();

class App {
public:
    App();
    virtual ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // The most recently constructed application object, or nullptr.
    static App* Current();
    // Runs Current(); 1 when there is none.
    static int RunCurrent(HINSTANCE instance, const char* commandLine, int show);

    // Registers the common controls, calls InitInstance and, if it returns
    // true, runs a message loop until WM_QUIT. Returns the exit code.
    int Run(HINSTANCE instance, const char* commandLine, int show);

    HINSTANCE Instance() const { return instance_; }
    const std::string& CommandLine() const { return commandLine_; }
    int ShowCommand() const { return show_; }

protected:
    // Return false to end the program without a message loop.
    virtual bool InitInstance() = 0;

private:
    HINSTANCE instance_ = nullptr;
    std::string commandLine_;
    int show_ = SW_SHOWNORMAL;
    App* previous_;
};

}  // namespace tw::dlg
