#include "tools/artwork/artwork_catalogue.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "tools/artwork/app_artwork.h"
#include "tools/artwork/game_templates.h"
#include "tools/artwork/image_files.h"

namespace tw::art {
namespace {

std::string TemplateName(int number) {
    switch (number) {
        case 157: return "tpl157_frame_corner.bmp";
        case 177: return "tpl177_points_label.bmp";
        case 178: return "tpl178_la_label.bmp";
        case 203: return "tpl203_pla_label.bmp";
        case 206: return "tpl206_ok.bmp";
        case 207: return "tpl207_ok_bright.bmp";
        case 208: return "tpl208_rust_marker.bmp";
        case 212: return "tpl212_play.bmp";
        case 213: return "tpl213_play_bright.bmp";
        case 996: return "tpl996_side_mark_fading.bmp";
        case 997: return "tpl997_side_mark_narrow.bmp";
        case 998: return "tpl998_side_mark_short.bmp";
        default: return "tpl" + std::to_string(number) + ".bmp";
    }
}

std::string FaceName(const FaceSpec& face) {
    std::string word;
    for (char c : face.word) word += c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    static const char* kStates[] = {"normal", "hover", "pressed", "disabled"};
    return "face" + std::to_string(face.number) + "_" + word + "_" + kStates[static_cast<int>(face.state)] + ".bmp";
}

std::vector<ArtworkFile> BuildCatalogue() {
    std::vector<ArtworkFile> files;
    files.push_back({128, ArtworkKind::Icon, "icon128_program.ico", [] { return EncodeIcon(ProgramIcon()); }});
    files.push_back({133, ArtworkKind::Icon, "icon133_play.ico", [] { return EncodeIcon(PlayIcon()); }});
    files.push_back({134, ArtworkKind::Icon, "icon134_folder.ico", [] { return EncodeIcon(FolderIcon()); }});
    files.push_back({156, ArtworkKind::Bitmap, "skin156.bmp", [] { return EncodeBmp24(DrawSkin()); }});
    files.push_back({158, ArtworkKind::Bitmap, "marker158.bmp", [] { return EncodeBmp24(DrawMarkerGem()); }});
    for (const FaceSpec& face : ButtonFaces())
        files.push_back({face.number, ArtworkKind::Bitmap, FaceName(face),
                         [face] { return EncodeBmp24(DrawButtonFace(face.word, face.state)); }});
    for (int number : GameTemplateNumbers())
        files.push_back({number, ArtworkKind::Bitmap, TemplateName(number),
                         [number] { return EncodeBmp24(GameTemplate(number)); }});
    std::sort(files.begin(), files.end(),
              [](const ArtworkFile& a, const ArtworkFile& b) { return a.resourceId < b.resourceId; });
    return files;
}

}  // namespace

const std::vector<ArtworkFile>& ArtworkFiles() {
    static const std::vector<ArtworkFile> files = BuildCatalogue();
    return files;
}

std::string ArtworkRcFragment() {
    std::string rc =
        "// Artwork by resource number: skin, button faces, hint marker, game\n"
        "// templates and icons. Written by tw_artwork together with the files it\n"
        "// names; regenerate instead of editing.\n";
    for (const ArtworkFile& f : ArtworkFiles()) {
        rc += std::to_string(f.resourceId);
        rc += f.kind == ArtworkKind::Icon ? " ICON \"" : " BITMAP \"";
        rc += std::string(kArtworkFolder) + "/" + f.fileName + "\"\n";
    }
    return rc;
}

bool WriteArtwork(const std::string& resDir, std::string& error) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(resDir) / kArtworkFolder;
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        error = "cannot create " + folder.string() + ": " + ec.message();
        return false;
    }
    for (const ArtworkFile& f : ArtworkFiles()) {
        const fs::path path = folder / f.fileName;
        if (!WriteFile(path.string(), f.encode())) {
            error = "cannot write " + path.string();
            return false;
        }
    }
    const std::string rc = ArtworkRcFragment();
    const fs::path rcPath = fs::path(resDir) / kArtworkRcName;
    if (!WriteFile(rcPath.string(), std::vector<uint8_t>(rc.begin(), rc.end()))) {
        error = "cannot write " + rcPath.string();
        return false;
    }
    return true;
}

}  // namespace tw::art
