// Shell services of the simulated desktop: sounds, downloads, cache removal
// and opening documents are answered from tables and recorded in logs.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/shell_port.h"

namespace tw {

struct SimDownload {
    std::string url;
    std::string path;
    bool succeeded = false;
};

class SimShellServices {
public:

    // Every request is logged; the answer is the configured result.
    bool PlaySoundFile(const std::string& path);
    // Succeeds when the address has content in the table and the file can be
    // written: the file at `path` then holds that content, cut at the
    // limit's byte count.
    bool DownloadToFile(const std::string& url, const std::string& path, const DownloadLimits& limits,
                        std::string& failure);
    void ForgetCachedUrl(const std::string& url) { forgottenUrls_.push_back(url); }
    bool ShellOpen(const std::string& target);

    void SetPlaySoundResult(bool result) { playSoundResult_ = result; }
    // Content served for `url`; std::nullopt makes the download fail.
    void SetDownload(const std::string& url, std::optional<std::string> content);
    void SetShellOpenResult(bool result) { shellOpenResult_ = result; }

    const std::vector<std::string>& SoundRequests() const { return soundRequests_; }
    const std::vector<SimDownload>& Downloads() const { return downloads_; }
    const std::vector<std::string>& ForgottenUrls() const { return forgottenUrls_; }
    const std::vector<std::string>& ShellOpens() const { return shellOpens_; }

private:
    bool playSoundResult_ = true;
    bool shellOpenResult_ = true;
    std::map<std::string, std::optional<std::string>> content_;
    std::vector<std::string> soundRequests_;
    std::vector<SimDownload> downloads_;
    std::vector<std::string> forgottenUrls_;
    std::vector<std::string> shellOpens_;
};

}  // namespace tw
