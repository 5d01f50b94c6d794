// A desktop for the settings and ticker tests: private-profile calls go to
// the portable INI reader/writer on real files, the module path is whatever
// the test sets, sounds and downloads are recorded. Every other member is an
// inert stand-in.
#pragma once

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/ini_file.h"
#include "platform/desktop.h"

namespace tw::testing {

class IniTestDesktop : public AllPorts {
public:
    std::string modulePath = "C:\\Games\\Tool\\app.exe";
    // Settings file path used whatever path the caller asks for; empty means
    // "use the caller's path" (a Windows path would not exist here).
    std::string profileFile;

    std::vector<std::string> playedSounds;
    bool soundPlays = true;

    std::vector<std::string> forgottenUrls;
    std::vector<std::pair<std::string, std::string>> downloads;  // (url, file)
    bool downloadWorks = true;
    bool downloadWritesFile = true;  // false: report success but leave no file
    std::string downloadContents;  // written to the download's file

    int profileWrites = 0;
    std::string lastProfilePath;  // the path the code under test asked for

    // ---- used by the code under test ---------------------------------------
    std::string ModulePath() override { return modulePath; }
    int ProfileInt(const std::string& section, const std::string& key, int def,
                   const std::string& path) override {
        return IniReadInt(Route(path), section, key, def);
    }
    std::string ProfileString(const std::string& section, const std::string& key,
                              const std::string& def, int bufferChars,
                              const std::string& path) override {
        return IniReadString(Route(path), section, key, def, bufferChars);
    }
    bool WriteProfileString(const std::string& section, const std::string& key,
                            const std::string& value, const std::string& path) override {
        ++profileWrites;
        return IniWriteString(Route(path), section, key, value);
    }
    bool PlaySoundFile(const std::string& path) override {
        playedSounds.push_back(path);
        return soundPlays;
    }
    bool DownloadToFile(const std::string& url, const std::string& path) override {
        downloads.emplace_back(url, path);
        if (!downloadWorks) return false;
        if (!downloadWritesFile) return true;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << downloadContents;
        return static_cast<bool>(out);
    }
    void ForgetCachedUrl(const std::string& url) override { forgottenUrls.push_back(url); }

    // ---- inert ---------------------------------------------------------------
    std::vector<WindowId> TopLevelWindows() override { return {}; }
    std::vector<WindowId> DescendantWindows(WindowId) override { return {}; }
    WindowId DesktopWindow() override { return 0; }
    bool IsWindow(WindowId) override { return false; }
    bool IsWindowVisible(WindowId) override { return false; }
    bool IsMinimised(WindowId) override { return false; }
    std::string WindowTitle(WindowId, int) override { return {}; }
    std::string WindowClassName(WindowId, int) override { return {}; }
    bool WindowRect(WindowId, Rect&) override { return false; }
    WindowId ParentWindow(WindowId) override { return 0; }
    WindowId WindowFromPoint(Point) override { return 0; }
    WindowId ForegroundWindow() override { return 0; }
    bool SetForegroundWindow(WindowId) override { return false; }
    BitmapId CaptureScreen(int32_t, int32_t, int32_t, int32_t) override { return 0; }
    BitmapId CreateBitmap(int32_t, int32_t) override { return 0; }
    void CopyBitmap(BitmapId, int32_t, int32_t, BitmapId, int32_t, int32_t, int32_t,
                    int32_t) override {}
    bool BitmapInfo(BitmapId, int32_t&, int32_t&, int&) override { return false; }
    bool ReadBitmap(BitmapId, BitmapBits&) override { return false; }
    BitmapId BitmapFromBits(const BitmapBits&) override { return 0; }
    void DeleteBitmap(BitmapId) override {}
    BitmapId LoadBitmapResource(int) override { return 0; }
    void OutlineOnWindow(WindowId, Rect, ColourRef) override {}
    void SendMouseMove(int32_t, int32_t) override {}
    void SendMouseButton(MouseButton, bool) override {}
    void SendKey(int, bool) override {}
    bool IsKeyDown(int) override { return false; }
    Point CursorPos() override { return {}; }
    int32_t ScreenWidth() override { return 1280; }
    int32_t ScreenHeight() override { return 1024; }
    bool MouseButtonsSwapped() override { return false; }
    uint32_t TickCount() override { return 0; }
    void Sleep(uint32_t) override {}
    void PumpMessages() override {}
    void SetTimer(TimerTarget&, unsigned, uint32_t) override {}
    void KillTimer(TimerTarget&, unsigned) override {}
    bool ShellOpen(const std::string&) override { return false; }

private:
    std::string Route(const std::string& path) {
        lastProfilePath = path;
        return profileFile.empty() ? path : profileFile;
    }
};

}  // namespace tw::testing
