#include "ui/win32/dlg/resources.h"

namespace tw::dlg {
namespace {

// Only the user-interface thread loads resources.
ScopedBitmapLoader* g_loader = nullptr;

}  // namespace

HINSTANCE ResourceInstance() { return GetModuleHandleW(nullptr); }

ScopedBitmapLoader::ScopedBitmapLoader(Loader loader) : loader_(std::move(loader)), previous_(g_loader) {
    g_loader = this;
}

ScopedBitmapLoader::~ScopedBitmapLoader() { g_loader = previous_; }

win32::Bitmap LoadBitmapResource(int id) {
    if (g_loader != nullptr) return win32::Bitmap(g_loader->loader_(id));
    return win32::Bitmap(LoadBitmapW(ResourceInstance(), MAKEINTRESOURCEW(id)));
}

win32::Icon LoadIconResource(int id, int size) {
    const UINT flags = size == 0 ? LR_DEFAULTSIZE : 0;
    return win32::Icon(static_cast<HICON>(LoadImageW(ResourceInstance(), MAKEINTRESOURCEW(id), IMAGE_ICON, size, size, flags)));
}

HCURSOR SystemHandCursor() { return LoadCursorW(nullptr, MAKEINTRESOURCEW(32649)); }  // IDC_HAND

}  // namespace tw::dlg
