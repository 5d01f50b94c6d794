/*
 * Holds the tables that tie resource numbers to pictures and derives everything else from them:
 * file names, symbols, the resource script and the header of numbers. Two tables and a few single
 * entries are merged once into a list sorted by number, where each entry carries a function that
 * draws and encodes its picture on demand. Both generated texts and the writer walk that same
 * list, so names and numbers cannot drift apart. The button face and template queries read the
 * tables directly.
 */
#include "tools/artwork/artwork_catalogue.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "tools/artwork/image_files.h"

namespace tw::art {
namespace {

// Makes a word fit for a symbol: "PLAY HINT" becomes PLAY_HINT. The cast to unsigned char is
// required, since toupper is undefined for negative char values.
std::string Upper(std::string text) {
    for (char& c : text) c = c == ' ' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The counterpart for file names: "PLAY HINT" becomes play_hint.
std::string Lower(std::string text) {
    for (char& c : text) c = c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Lower-case because it goes into file names as it is; symbols pass it through Upper.
const char* StateName(FaceState state) {
    switch (state) {
        case FaceState::Hover: return "hover";
        case FaceState::Pressed: return "pressed";
        case FaceState::Disabled: return "disabled";
        case FaceState::Normal: break;
    }
    return "normal";
}

// ---- The numbers ---------------------------------------------------------------

struct FaceRow {
    // Has to be unique across both tables and the single entries in BuildCatalogue, as it
    // identifies the resource.
    int number;
    // Used three ways: as the text painted on the face, and as part of the symbol and of the file
    // name.
    const char* word;
    FaceState state;
};

// The buttons' faces: per word normal, hover, pressed and disabled.
constexpr FaceRow kFaces[] = {
    {138, "COLLAPSE", FaceState::Normal},  {139, "COLLAPSE", FaceState::Hover},
    {140, "COLLAPSE", FaceState::Pressed}, {160, "COLLAPSE", FaceState::Disabled},
    {141, "EXPAND", FaceState::Normal},    {142, "EXPAND", FaceState::Hover},
    {143, "EXPAND", FaceState::Pressed},   {161, "EXPAND", FaceState::Disabled},
    {144, "PLAY HINT", FaceState::Normal}, {145, "PLAY HINT", FaceState::Hover},
    {146, "PLAY HINT", FaceState::Pressed}, {162, "PLAY HINT", FaceState::Disabled},
    {147, "SHOW HINT", FaceState::Normal}, {148, "SHOW HINT", FaceState::Hover},
    {149, "SHOW HINT", FaceState::Pressed}, {163, "SHOW HINT", FaceState::Disabled},
    {150, "AUTOPLAY", FaceState::Normal},  {151, "AUTOPLAY", FaceState::Hover},
    {152, "AUTOPLAY", FaceState::Pressed}, {164, "AUTOPLAY", FaceState::Disabled},
    {153, "STOP", FaceState::Normal},      {154, "STOP", FaceState::Hover},
    {155, "STOP", FaceState::Pressed},     {159, "STOP", FaceState::Disabled},
};

// The name enters the file name unchanged, so it must already be lower-case and free of spaces.
struct TemplateRow {
    int number;
    const char* name;  // in the file name and, upper-case, in the symbol
    GameTemplateKind kind;
};

// The game's screen elements, as the screen reader searches for them.
constexpr TemplateRow kTemplates[] = {
    {157, "frame_corner", GameTemplateKind::FrameCorner},
    {177, "points_label", GameTemplateKind::PointsLabel},
    {178, "la_label", GameTemplateKind::LaLabel},
    {203, "pla_label", GameTemplateKind::PlaLabel},
    {206, "ok", GameTemplateKind::OkButton},
    {207, "ok_bright", GameTemplateKind::OkButtonBright},
    {208, "rust_marker", GameTemplateKind::RustMarker},
    {212, "play", GameTemplateKind::PlayButton},
    {213, "play_bright", GameTemplateKind::PlayButtonBright},
    {996, "side_mark_fading", GameTemplateKind::SideMarkFading},
    {997, "side_mark_narrow", GameTemplateKind::SideMarkNarrow},
    {998, "side_mark_short", GameTemplateKind::SideMarkShort},
};

// Builds descriptions only; nothing is drawn until an entry's encode is called.
std::vector<ArtworkFile> BuildCatalogue() {
    std::vector<ArtworkFile> files;
    // The program's own pictures.
    files.push_back({128, "IDI_PROGRAM", ArtworkKind::Icon, "icon128_program.ico",
                     [] { return EncodeIcon(ProgramIcon()); }});
    files.push_back({133, "IDI_PLAY", ArtworkKind::Icon, "icon133_play.ico", [] { return EncodeIcon(PlayIcon()); }});
    files.push_back({134, "IDI_FOLDER", ArtworkKind::Icon, "icon134_folder.ico",
                     [] { return EncodeIcon(FolderIcon()); }});
    files.push_back({156, "IDB_SKIN", ArtworkKind::Bitmap, "skin156.bmp", [] { return EncodeBmp24(DrawSkin()); }});
    files.push_back({158, "IDB_MARKER", ArtworkKind::Bitmap, "marker158.bmp",
                     [] { return EncodeBmp24(DrawMarkerGem()); }});
    for (const FaceRow& face : kFaces) {
        const std::string word = face.word;
        const FaceState state = face.state;
        // Row 144 becomes IDB_FACE_PLAY_HINT_NORMAL in face144_play_hint_normal.bmp. The lambda
        // holds copies of word and state because it outlives this loop pass, and a reference to
        // word would dangle.
        files.push_back({face.number, "IDB_FACE_" + Upper(word) + "_" + Upper(StateName(state)), ArtworkKind::Bitmap,
                         "face" + std::to_string(face.number) + "_" + Lower(word) + "_" + StateName(state) + ".bmp",
                         [word, state] { return EncodeBmp24(DrawButtonFace(word, state)); }});
    }
    for (const TemplateRow& t : kTemplates) {
        const GameTemplateKind kind = t.kind;
        // Row 206 becomes IDB_TPL_OK in tpl206_ok.bmp.
        files.push_back({t.number, "IDB_TPL_" + Upper(t.name), ArtworkKind::Bitmap,
                         "tpl" + std::to_string(t.number) + "_" + t.name + ".bmp",
                         [kind] { return EncodeBmp24(DrawGameTemplate(kind)); }});
    }
    // Mixes the groups by number, for instance skin 156, frame corner 157, marker 158. The sort is
    // not stable, so a definite order relies on the numbers being distinct.
    std::sort(files.begin(), files.end(),
              [](const ArtworkFile& a, const ArtworkFile& b) { return a.resourceId < b.resourceId; });
    return files;
}

// Touches error only on failure, so a caller should look at it only after false.
bool WriteText(const std::filesystem::path& path, const std::string& text, std::string& error) {
    if (WriteFile(path.string(), std::vector<uint8_t>(text.begin(), text.end()))) return true;
    error = "cannot write " + path.string();
    return false;
}

}  // namespace

const std::vector<ArtworkFile>& ArtworkFiles() {
    // Built on the first call and kept until the program ends, so references to the list and its
    // entries stay valid.
    static const std::vector<ArtworkFile> files = BuildCatalogue();
    return files;
}

std::string ArtworkRcFragment() {
    std::string rc =
        "// Artwork by resource number: skin, button faces, hint marker, game\n"
        "// templates and icons. Written by tw_artwork together with the files it\n"
        "// names and artwork_ids.h; regenerate instead of editing.\n"
        "#include \"" + std::string(kArtworkIdsName) + "\"\n\n";
    for (const ArtworkFile& f : ArtworkFiles()) {
        // Produces lines such as IDB_SKIN BITMAP "artwork/skin156.bmp". The path is relative to
        // the resource folder, matching where WriteArtwork puts the pictures, and the symbols
        // resolve through the include above.
        rc += f.symbol;
        rc += f.kind == ArtworkKind::Icon ? " ICON \"" : " BITMAP \"";
        rc += std::string(kArtworkFolder) + "/" + f.fileName + "\"\n";
    }
    return rc;
}

std::string ArtworkIdsHeader() {
    std::string h =
        "/* Resource numbers of the program's artwork: icons, skin, hint marker,\n"
        "   button faces and the game templates the screen reader searches for.\n"
        "   Written by tw_artwork from its catalogue\n"
        "   (tools/artwork/artwork_catalogue.cpp) together with artwork.rc;\n"
        "   regenerate instead of editing. Plain #defines: the resource scripts\n"
        "   include it too. */\n"
        "#ifndef TW_RES_ARTWORK_IDS_H\n"
        "#define TW_RES_ARTWORK_IDS_H\n\n";
    for (const ArtworkFile& f : ArtworkFiles())
        h += "#define " + f.symbol + " " + std::to_string(f.resourceId) + "  /* " + f.fileName + " */\n";
    h += "\n#endif\n";
    return h;
}

const std::vector<FaceSpec>& ButtonFaces() {
    static const std::vector<FaceSpec> faces = [] {
        std::vector<FaceSpec> list;
        // Keeps the table's order by word, not by number: COLLAPSE's 160 comes before EXPAND's
        // 141.
        for (const FaceRow& f : kFaces) list.push_back({f.number, f.word, f.state});
        return list;
    }();
    return faces;
}

const std::vector<int>& GameTemplateNumbers() {
    static const std::vector<int> numbers = [] {
        std::vector<int> list;
        for (const TemplateRow& t : kTemplates) list.push_back(t.number);
        return list;
    }();
    return numbers;
}

// Draws afresh on every call and caches nothing, so a caller in a loop should keep the result.
Canvas GameTemplate(int number, const LookStyle& style) {
    for (const TemplateRow& t : kTemplates)
        if (t.number == number) return DrawGameTemplate(t.kind, style);
    return Canvas();
}

// Stops at the first failure and leaves the files written so far in place.
bool WriteArtwork(const std::string& resDir, std::string& error) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(resDir) / kArtworkFolder;
    std::error_code ec;
    // Creates the resource folder too if needed; a folder that already exists is not an error. The
    // error_code overload reports failure through ec instead of throwing.
    fs::create_directories(folder, ec);
    if (ec) {
        error = "cannot create " + folder.string() + ": " + ec.message();
        return false;
    }
    for (const ArtworkFile& f : ArtworkFiles()) {
        const fs::path path = folder / f.fileName;
        // The actual drawing and encoding happens here, one picture at a time.
        if (!WriteFile(path.string(), f.encode())) {
            error = "cannot write " + path.string();
            return false;
        }
    }
    // The texts come last, so they are written only after every picture they name; if the script
    // fails, the header is not attempted.
    return WriteText(fs::path(resDir) / kArtworkRcName, ArtworkRcFragment(), error) &&
           WriteText(fs::path(resDir) / kArtworkIdsName, ArtworkIdsHeader(), error);
}

}  // namespace tw::art
