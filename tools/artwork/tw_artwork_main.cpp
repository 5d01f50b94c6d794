// tw_artwork: writes the program's artwork (bitmaps, icons and the resource
// script fragment naming them) into a resource folder.
//
//   tw_artwork <res-folder>            write res-folder/artwork/* and res-folder/artwork.rc
//   tw_artwork --sheet <file.bmp> [n]  write a contact sheet enlarged n times (default 3)
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/artwork/artwork_catalogue.h"
#include "tools/artwork/contact_sheet.h"
#include "tools/artwork/image_files.h"

int main(int argc, char** argv) {
    if (argc >= 3 && std::string(argv[1]) == "--sheet") {
        const int scale = argc >= 4 ? std::atoi(argv[3]) : 3;
        if (!tw::art::WriteFile(argv[2], tw::art::EncodeBmp24(tw::art::ContactSheet(scale > 0 ? scale : 3)))) {
            std::fprintf(stderr, "tw_artwork: cannot write %s\n", argv[2]);
            return 1;
        }
        return 0;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: tw_artwork <res-folder> | --sheet <file.bmp> [scale]\n");
        return 2;
    }
    std::string error;
    if (!tw::art::WriteArtwork(argv[1], error)) {
        std::fprintf(stderr, "tw_artwork: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
