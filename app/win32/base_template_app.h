// The application object: runs the main window modally; the program ends when
// that window closes.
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
