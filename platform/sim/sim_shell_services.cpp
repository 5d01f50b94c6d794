#include "platform/sim/sim_shell_services.h"

#include <algorithm>
#include <fstream>

namespace tw {

bool SimShellServices::PlaySoundFile(const std::string& path) {
    soundRequests_.push_back(path);
    return playSoundResult_;
}

void SimShellServices::SetDownload(const std::string& url, std::optional<std::string> content) {
    content_[url] = std::move(content);
}

bool SimShellServices::DownloadToFile(const std::string& url, const std::string& path, const DownloadLimits& limits,
                                      std::string& failure) {
    bool ok = false;
    const auto it = content_.find(url);
    if (it != content_.end() && it->second && !path.empty()) {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(it->second->data(),
                   static_cast<std::streamsize>(std::min(it->second->size(), limits.maxBytes)));
        file.close();
        ok = static_cast<bool>(file);
        if (!ok) failure = "the file could not be written";
    } else {
        failure = "no answer from the server";
    }
    downloads_.push_back({url, path, ok});
    return ok;
}

bool SimShellServices::ShellOpen(const std::string& target) {
    shellOpens_.push_back(target);
    return shellOpenResult_;
}

}  // namespace tw
