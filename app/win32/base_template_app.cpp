#include "app/win32/base_template_app.h"

#include "app/win32/base_template_dlg.h"

namespace tw {

bool CBaseTemplateApp::InitInstance() {
    CBaseTemplateDlg dialog(nullptr);
    dialog.DoModal();
    // Done: the program ends without a message loop of its own.
    return false;
}

}  // namespace tw
