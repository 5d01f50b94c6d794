// The application object: runs the main window modally; the program ends when
// that window closes. When an assistant already runs in this session, it brings
// that one's window forward instead and ends at once (exit code 0).
#pragma once

#include <windows.h>

#include "ui/win32/dlg/app.h"

namespace tw {

class CBaseTemplateApp : public dlg::App {
public:
    CBaseTemplateApp() = default;
    ~CBaseTemplateApp() override = default;

protected:
    bool InitInstance() override;
};

}  // namespace tw
