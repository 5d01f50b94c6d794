/*
 * Builds a set of template pictures by bringing a fresh board to each phase in turn and cutting
 * out what it reports as shown. WriteLearnedLook saves that set, one file per template number, and
 * stops at the first failure, leaving earlier files in place.
 */
#include "tools/practice_board/board_look.h"

#include <filesystem>
#include <system_error>

#include "tools/artwork/artwork_catalogue.h"
#include "tools/artwork/image_files.h"
#include "tools/practice_board/practice_board.h"

namespace tw::board {

std::map<int, Canvas> LearnLook(const PracticeBoardOptions& options) {
    std::map<int, Canvas> look;
    for (Phase phase : {Phase::Playing, Phase::Results, Phase::Lobby}) {
        PracticeBoard board(options);
        GoToPhase(board, phase);
        const Canvas& page = board.Picture();
        for (const ShownTemplate& t : board.ShownTemplates()) {
            const Canvas builtIn = art::GameTemplate(t.number);
            // emplace keeps the first picture of a number, so a template shown in several phases
            // comes from the earliest. A 21 wide template centred at x 300 is cut from 290.
            look.emplace(t.number, page.Crop(t.centre.x - builtIn.Width() / 2, t.centre.y - builtIn.Height() / 2,
                                             builtIn.Width(), builtIn.Height()));
        }
    }
    return look;
}

bool WriteLearnedLook(const PracticeBoardOptions& options, const std::string& folder, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // ec is not read: a folder that could not be made shows up as a failed write below.
    fs::create_directories(fs::path(folder), ec);
    for (const auto& [number, picture] : LearnLook(options)) {
        const std::string path = (fs::path(folder) / (std::to_string(number) + ".bmp")).string();
        if (!art::WriteFile(path, art::EncodeBmp24(picture))) {
            error = "cannot write " + path;
            return false;
        }
    }
    return true;
}

}  // namespace tw::board
