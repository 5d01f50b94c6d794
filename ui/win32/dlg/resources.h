// Resources of the program, addressed by number.
//
// Bitmaps go through one loader so that a test (or a tool drawing its own
// artwork) can stand in for the executable's bitmap resources.
#pragma once

#include <windows.h>

#include <functional>

#include "platform/win32/scoped_handles.h"

namespace tw::dlg {

// The module whose resources the dialogs and bitmaps come from: the program.
HINSTANCE ResourceInstance();

// A new bitmap from resource `id`, owned by the caller; empty if there is none.
win32::Bitmap LoadBitmapResource(int id);

// While alive, LoadBitmapResource asks `loader` instead of the resources; the
// loader returns a new bitmap (the caller deletes it) or nullptr. Scopes nest.
class ScopedBitmapLoader {
public:
    using Loader = std::function<HBITMAP(int id)>;
    explicit ScopedBitmapLoader(Loader loader);
    ~ScopedBitmapLoader();
    ScopedBitmapLoader(const ScopedBitmapLoader&) = delete;
    ScopedBitmapLoader& operator=(const ScopedBitmapLoader&) = delete;

private:
    Loader loader_;
    ScopedBitmapLoader* previous_;
    friend win32::Bitmap LoadBitmapResource(int id);
};

// Icon resource `id` at size x size pixels (0 = the system's default size),
// owned by the caller.
win32::Icon LoadIconResource(int id, int size);

// The system's own hand cursor, shared: never destroyed.
HCURSOR SystemHandCursor();

}  // namespace tw::dlg
