// Learning a look the way a player does it in the learning dialog: captures
// of the board's window on the simulated desktop, a click at each element's
// centre as the board reports it, Save; then the whole assistant plays the
// board with the saved look. And what the learner refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "res/artwork_ids.h"
#include "screen/capture.h"
#include "screen/cximage.h"
#include "screen/look_learner.h"
#include "screen/pixel_rows.h"
#include "screen/template_match.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_ports.h"
#include "tools/artwork/game_layout.h"
#include "tests/tools/played_with_look.h"
#include "tools/headless_play/headless_session.h"
#include "tools/practice_board/practice_board.h"
#include "tools/practice_board/sim_board_host.h"
#include "ui/config.h"
#include "ui/learn_look_model.h"
#include "ui/look_choice.h"
#include "ui/settings.h"

namespace tw::board {
namespace {

// Ends the game at once (its results panel), or presses OK on it (lobby).
void Advance(PracticeBoard& board) {
    // Playing turns into results and results into the lobby; in the lobby the call does nothing.
    // The game is ended by a real shot: one ball of colour 2 is left, the shooter gets the same
    // colour, and hitting it clears the ring. The shot has to come last.
    if (board.Game().CurrentPhase() == Phase::Playing) {
        board.ChangeGame([](BoardGame& g) {
            for (int s = 1; s < kSlotCount; ++s) g.SetSlot(s, 0);
            g.SetSlot(0, 2);
            g.SetShooter(2, 2);
            g.ShootAt(0);
        });
    } else if (board.Game().CurrentPhase() == Phase::Results) {
        board.ChangeGame([](BoardGame& g) { g.PressOk(); });
    }
}

// Copies the rows in their stored order, padding included, without turning the picture over.
// Returns false when the image cannot be created.
bool ToImage(const BitmapBits& bits, CxImage& image) {
    if (image.Create(static_cast<uint32_t>(bits.width), static_cast<uint32_t>(bits.height), 24, CxImage::kTypeNone) ==
        nullptr)
        return false;
    // Rows of 24-bit pixels are padded to a multiple of 4 bytes: 17 pixels take 51 bytes, and (51
    // + 3) & ~3 gives 52.
    const std::size_t stride = (static_cast<std::size_t>(bits.width) * 3 + 3) & ~std::size_t{3};
    for (int32_t r = 0; r < bits.height; ++r) std::copy_n(bits.rows.data() + r * stride, stride, image.Rows(r));
    return true;
}

// The board of one seed in its browser window on a simulated desktop, and a
// learner looking at it through the built-in templates.
class LearningDesk {
public:
    // The members are built in the order of their declaration, each from ones above it: the
    // desktop, its templates, the board, the window host, the look and the learner. Reordering the
    // declarations would hand over objects that do not exist yet.
    explicit LearningDesk(uint32_t seed)
        : installed_(desk_), board_(Options(seed)), host_(desk_, board_), look_(desk_), learner_(look_) {
        desk_.Activate(host_.Window());
    }
    // One seed drives both the look and the deal. Static, so that the session test can build the
    // same board again without a desk.
    static PracticeBoardOptions Options(uint32_t seed) {
        PracticeBoardOptions options;
        options.lookSeed = seed;
        options.rules.seed = seed;
        return options;
    }

    PracticeBoard& Board() { return board_; }
    LookBitmaps& Look() { return look_; }
    LookLearner& Learner() { return learner_; }
    BitmapBits Capture() { return CaptureForLearning(desk_.Ports().windows, desk_, host_.Window(), DisplayScale{}); }
    bool TakeCapture() { return learner_.UseCapture(Capture()); }
    // The board reports page points while the learner expects points in the captured window, so
    // each click has to go through here.
    Point At(Point page) const { return host_.WindowPointOf(page); }
    Point Anchor() const { return At(board_.AnchorPoint()); }
    BitmapBits BuiltIn(int number) {
        BitmapBits bits;
        // The scoped bitmap ends with this function, so the pixels are read into bits before it
        // returns.
        const ScopedBitmap picture(desk_, LoadTemplate(desk_, number));
        desk_.ReadBitmap(picture.Get(), bits);
        return bits;
    }

private:
    // Exists for its constructor: as a member it installs the templates during initialisation,
    // after the desktop and before look_ is built. A call in the constructor's body would come too
    // late for that.
    struct Installed {
        explicit Installed(SimDesktop& desk) { InstallGameTemplates(desk); }
    };
    SimDesktop desk_;
    Installed installed_;
    PracticeBoard board_;
    SimBoardHost host_;
    LookBitmaps look_;
    LookLearner learner_;
};

// Learns everything the board shows now; the frame corner only once.
void LearnWhatIsShown(LearningDesk& desk) {
    // Takes a new capture on each call, because the board has moved on to another screen since the
    // last one. An ASSERT in here leaves this function but not the test that called it.
    ASSERT_TRUE(desk.TakeCapture());
    std::string message;
    for (const ShownTemplate& t : desk.Board().ShownTemplates()) {
        if (t.number == IDB_TPL_FRAME_CORNER) {
            // The corner is shown on more than one screen but learned once. On the first screen it
            // has to come before the other elements in the list, since LearnElement refuses them
            // until there is an anchor.
            if (!desk.Learner().HasAnchor()) {
                ASSERT_TRUE(desk.Learner().LearnFrameCorner(desk.At(t.centre), message)) << message;
                EXPECT_EQ(desk.Learner().Anchor(), desk.Anchor());
            }
            continue;
        }
        ASSERT_TRUE(desk.Learner().LearnElement(t.number, desk.At(t.centre), message)) << t.number << ": " << message;
    }
}

TEST(LookLearning, LearnedOnEveryScreenSavedAndPlayedThreeGamesForSeveralSeeds) {
    for (uint32_t seed : {1u, 3u, 7u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        LearningDesk desk(seed);

        // Out of the box: no built-in template is found anywhere in the window.
        {
            CxImage window;
            ASSERT_TRUE(ToImage(desk.Capture(), window));
            for (const LookElement& e : desk.Learner().Elements()) {
                CxImage templ;
                ASSERT_TRUE(ToImage(desk.BuiltIn(e.number), templ));
                Point p;
                EXPECT_FALSE(MatchTemplateIn(RowsOf(window), RowsOf(templ), 40, p)) << e.number << " at " << p.x << "," << p.y;
            }
        }

        std::vector<int> learned;
        for (int screen = 0; screen < 3; ++screen) {
            LearnWhatIsShown(desk);
            Advance(desk.Board());
        }
        for (const LookElement& e : desk.Learner().Elements()) {
            if (desk.Learner().IsLearned(e.number)) {
                learned.push_back(e.number);
                EXPECT_NE(desk.Learner().Picture(e.number).rows, desk.BuiltIn(e.number).rows) << e.number;
            } else {
                EXPECT_EQ(desk.Learner().Picture(e.number).rows, desk.BuiltIn(e.number).rows) << e.number;
            }
        }
        // Corner, marker, a results heading, OK and PLAY.
        EXPECT_EQ(learned.size(), 5u);

        testing::TempDir temp;
        testing::IniFileProfiles profiles;
        profiles.profileFile = (temp.path() / "Varnhold.ini").string();
        const CConfig file("C:\\Tool\\Varnhold.ini", profiles);
        Settings settings;
        const std::string folder = (temp.path() / "looks" / "seed").string();
        std::string message;
        ASSERT_TRUE(SaveLearnedLookInto(desk.Learner(), "seed", folder, settings, file, message)) << message;
        EXPECT_EQ(settings.lookName, "seed");
        EXPECT_EQ(LoadSettings(file).lookName, "seed");
        for (int number : learned) EXPECT_TRUE(std::filesystem::exists(folder + "/" + std::to_string(number) + ".bmp"));

        headless::SessionOptions play;
        play.games = 3;
        play.board = LearningDesk::Options(seed);
        play.lookFolder = folder;
        const headless::SessionReport report = headless::RunSession(play);
        ExpectPlayedWithTheLook(report);
    }
}

TEST(LookLearning, AFrameCornerThatIsFoundFirstElsewhereIsRefused) {
    LearningDesk desk(3);
    ASSERT_TRUE(desk.TakeCapture());
    std::string message;
    // The page's plain background, far from the game: the same patch lies
    // everywhere above it.
    const Point plain = desk.At(Point{desk.Board().AnchorPoint().x, 40});
    EXPECT_FALSE(desk.Learner().LearnFrameCorner(plain, message));
    EXPECT_NE(message.find("not unique"), std::string::npos) << message;
    // A refused click must leave nothing behind: neither an anchor nor a learned picture.
    EXPECT_FALSE(desk.Learner().HasAnchor());
    EXPECT_EQ(desk.Learner().LearnedCount(), 0u);
    // Too near the edge for an 11 x 11 cut.
    EXPECT_FALSE(desk.Learner().LearnFrameCorner(Point{2, 2}, message));
    EXPECT_FALSE(desk.Learner().HasAnchor());
    // Without a capture nothing is learned.
    LookLearner fresh(desk.Look());
    EXPECT_FALSE(fresh.LearnFrameCorner(desk.Anchor(), message));
    EXPECT_NE(message.find("capture"), std::string::npos) << message;
}

// Before any corner is learned, the picture marks where the look in use
// finds the corner: on a game drawn in the built-in look, the true corner;
// on one drawn in another look, nowhere (no mark rather than a wrong one).
TEST(LookLearning, TheExpectedCornerIsMarkedFromTheFirstCaptureWhereTheLookInUseFindsIt) {
    const struct {
        uint32_t seed;
        bool found;
    } cases[] = {{0, true}, {3, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE("look seed " + std::to_string(c.seed));
        LearningDesk desk(c.seed);
        Point expected;
        EXPECT_FALSE(desk.Learner().ExpectedCorner(expected));  // no capture yet
        ASSERT_TRUE(desk.TakeCapture());
        ASSERT_FALSE(desk.Learner().HasAnchor());
        EXPECT_EQ(desk.Learner().ExpectedCorner(expected), c.found);
        if (c.found) {
            EXPECT_EQ(expected, desk.Anchor());
        }
    }
}

// A unique spot of the frame beside its corner would anchor every region off
// the game. Spots 23 pixels from the corner along the frame are unique too,
// but the shooter is then not where the anchor puts it: refused, with the
// place the corner is expected at; the true corner is taken.
TEST(LookLearning, AnOffCornerAnchorIsRefusedWhereTheGameIsPlayedAndTheTrueCornerIsTaken) {
    LearningDesk desk(3);
    ASSERT_EQ(desk.Board().Game().CurrentPhase(), Phase::Playing);
    ASSERT_TRUE(desk.TakeCapture());
    const Point corner = desk.Anchor();
    std::string message;
    int misfits = 0;
    for (const Point off : {Point{0, -23}, Point{23, 0}, Point{0, 23}}) {
        SCOPED_TRACE(std::to_string(off.x) + "," + std::to_string(off.y));
        const Point spot{corner.x + off.x, corner.y + off.y};
        EXPECT_FALSE(desk.Learner().LearnFrameCorner(spot, message));
        if (message.find("not unique") != std::string::npos) continue;  // refused for that already
        EXPECT_NE(message.find("does not fit the game"), std::string::npos) << message;
        ++misfits;
        EXPECT_NE(message.find("the corner at about " + std::to_string(corner.x) + "," + std::to_string(corner.y)),
                  std::string::npos)
            << message;
        Point expected;
        ASSERT_TRUE(desk.Learner().ExpectedCorner(expected));
        EXPECT_EQ(expected, corner);
        EXPECT_FALSE(desk.Learner().HasAnchor());
        EXPECT_FALSE(desk.Learner().Save(testing::TempDir().path().string(), message));
    }
    // The one of the issue (23 pixels above the corner) among them.
    EXPECT_GE(misfits, 1);
    const AnchorCheck none = desk.Learner().CheckAnchor();
    EXPECT_EQ(none.fit, AnchorFit::NoGameInPlay);

    ASSERT_TRUE(desk.Learner().LearnFrameCorner(corner, message)) << message;
    EXPECT_TRUE(desk.Learner().AnchorFits());
    const AnchorCheck check = desk.Learner().CheckAnchor();
    EXPECT_EQ(check.fit, AnchorFit::Fits);
    EXPECT_GT(check.shooterColour, 0);
    testing::TempDir temp;
    EXPECT_TRUE(desk.Learner().Save(temp.path().string(), message)) << message;
}

// A corner learned where no game is played (the results panel) is checked
// on a later capture of a game in play; Save waits for that check.
TEST(LookLearning, ACornerLearnedOnTheResultsIsCheckedOnALaterCaptureOfPlay) {
    LearningDesk desk(3);
    Advance(desk.Board());
    ASSERT_TRUE(desk.TakeCapture());
    std::string message;
    ASSERT_TRUE(desk.Learner().LearnFrameCorner(desk.Anchor(), message)) << message;
    EXPECT_NE(message.find("take a capture while the game is played"), std::string::npos) << message;
    EXPECT_FALSE(desk.Learner().AnchorChecked());
    testing::TempDir temp;
    EXPECT_FALSE(desk.Learner().Save(temp.path().string(), message));
    EXPECT_NE(message.find("not checked yet"), std::string::npos) << message;
    EXPECT_TRUE(std::filesystem::is_empty(temp.path()));

    Advance(desk.Board());  // the lobby: still no game in play
    ASSERT_TRUE(desk.TakeCapture());
    EXPECT_FALSE(desk.Learner().AnchorChecked());
    desk.Board().ChangeGame([](BoardGame& g) { g.PressPlay(); });
    ASSERT_EQ(desk.Board().Game().CurrentPhase(), Phase::Playing);
    ASSERT_TRUE(desk.TakeCapture());
    EXPECT_TRUE(desk.Learner().AnchorFits());
    EXPECT_TRUE(desk.Learner().Save(temp.path().string(), message)) << message;
}

TEST(LookLearning, AnElementOutsideItsRegionOrBeforeTheCornerIsRefused) {
    LearningDesk desk(3);
    Advance(desk.Board());  // results: the heading and OK are shown
    ASSERT_TRUE(desk.TakeCapture());
    std::string message;
    // The same point is clicked before the corner is learned and again at the end, so the refusal
    // cannot be blamed on the place.
    const Point ok = desk.At(desk.Board().ToPage(art::game::kOkButton));
    EXPECT_FALSE(desk.Learner().LearnElement(IDB_TPL_OK, ok, message));
    EXPECT_NE(message.find("frame corner first"), std::string::npos) << message;

    ASSERT_TRUE(desk.Learner().LearnFrameCorner(desk.Anchor(), message)) << message;
    struct Case {
        int number;
        Point game;  // where the click goes, relative to the anchor
    };
    const Case cases[] = {
        {IDB_TPL_RUST_MARKER, art::game::kOkButton},      // the marker's region is the lamp's
        {IDB_TPL_OK, art::game::kMarkerLamp},             // below the OK region
        {IDB_TPL_POINTS_LABEL, Point{150, -120}},         // under the results panel's row
        {IDB_TPL_PLAY, Point{380, -40}},                  // half out of the PLAY region
        {IDB_TPL_SIDE_MARK_SHORT, art::game::kOkButton},  // far from the frame's foot
    };
    for (const Case& c : cases) {
        // The anchor is known by now, so each refusal comes from the region check; the message is
        // compared to make sure of that.
        EXPECT_FALSE(desk.Learner().LearnElement(c.number, desk.At(desk.Board().ToPage(c.game)), message)) << c.number;
        EXPECT_NE(message.find("outside its region"), std::string::npos) << message;
        EXPECT_FALSE(desk.Learner().IsLearned(c.number));
    }
    // The refusals in between have not spoiled the learner: the click turned down at the start is
    // now accepted.
    EXPECT_TRUE(desk.Learner().LearnElement(IDB_TPL_OK, ok, message)) << message;
}

TEST(LookLearning, NothingIsWrittenBeforeSaveAndAFailedSaveKeepsTheOldLook) {
    LearningDesk desk(3);
    ASSERT_TRUE(desk.TakeCapture());
    testing::TempDir temp;
    testing::IniFileProfiles profiles;
    profiles.profileFile = (temp.path() / "Varnhold.ini").string();
    const CConfig file("C:\\Tool\\Varnhold.ini", profiles);
    Settings settings;
    // The old name is put both in memory and in the file, so a failed save that changed either of
    // them would be noticed.
    settings.lookName = "old";
    ASSERT_TRUE(SaveLookSetting(settings, file));
    std::string message;

    // Nothing learned: nothing to save.
    EXPECT_FALSE(SaveLearnedLookInto(desk.Learner(), "new", (temp.path() / "new").string(), settings, file, message));
    ASSERT_TRUE(desk.Learner().LearnFrameCorner(desk.Anchor(), message)) << message;
    // Checked after a refused save and a successful click: neither of them may create the folder.
    EXPECT_FALSE(std::filesystem::exists(temp.path() / "new"));

    // A folder that cannot be made (a file stands where it would go).
    std::ofstream(temp.path() / "blocked") << "x";
    const std::string unwritable = (temp.path() / "blocked" / "new").string();
    EXPECT_FALSE(SaveLearnedLookInto(desk.Learner(), "new", unwritable, settings, file, message));
    EXPECT_NE(message.find("Cannot"), std::string::npos) << message;
    EXPECT_EQ(settings.lookName, "old");
    EXPECT_EQ(LoadSettings(file).lookName, "old");

    // A name that is not one plain folder name.
    EXPECT_FALSE(SaveLearnedLookInto(desk.Learner(), "a\\b", (temp.path() / "x").string(), settings, file, message));
    EXPECT_EQ(LoadSettings(file).lookName, "old");

    // Saved: in use; then back to the built-in look.
    const std::string folder = (temp.path() / "new").string();
    ASSERT_TRUE(SaveLearnedLookInto(desk.Learner(), "new", folder, settings, file, message)) << message;
    EXPECT_TRUE(std::filesystem::exists(folder + "/157.bmp"));
    EXPECT_EQ(LoadSettings(file).lookName, "new");
    ASSERT_TRUE(UseBuiltInLook(settings, file, message)) << message;
    EXPECT_EQ(settings.lookName, "");
    EXPECT_EQ(LoadSettings(file).lookName, "");
}

// A settings file that takes no writes (read-only, or its folder gone).
class RefusingProfiles : public ProfileStore {
public:
    // Reading still works and gives the caller's default, so the settings behave like an empty
    // file and just the saving fails.
    int ProfileInt(const std::string&, const std::string&, int def, const std::string&) override { return def; }
    std::string ProfileString(const std::string&, const std::string&, const std::string& def, int,
                              const std::string&) override {
        return def;
    }
    bool WriteProfileString(const std::string&, const std::string&, const std::string&, const std::string&) override {
        return false;
    }
};

TEST(LookLearning, ASettingsFileThatCannotBeWrittenLeavesTheLookInUse) {
    LearningDesk desk(3);
    ASSERT_TRUE(desk.TakeCapture());
    std::string message;
    ASSERT_TRUE(desk.Learner().LearnFrameCorner(desk.Anchor(), message)) << message;
    RefusingProfiles refusing;
    const CConfig file("C:\\Tool\\Varnhold.ini", refusing);
    Settings settings;
    settings.lookName = "old";
    testing::TempDir temp;
    // The corner is learned and the folder can be made, so the settings file is the one thing that
    // stands in the way. The name in memory may change only together with the file, or the running
    // program and its next start would use different looks.
    EXPECT_FALSE(SaveLearnedLookInto(desk.Learner(), "new", (temp.path() / "new").string(), settings, file, message));
    EXPECT_NE(message.find("settings file cannot be written"), std::string::npos) << message;
    EXPECT_EQ(settings.lookName, "old");
    // Going back to the built-in look needs the same write, so it must fail in the same way and
    // keep the name.
    EXPECT_FALSE(UseBuiltInLook(settings, file, message));
    EXPECT_EQ(settings.lookName, "old");
}

TEST(LookLearning, TheSavedLookKeepsTheLookInUsesPicturesAndLoadsBack) {
    LearningDesk desk(3);
    // A look in use that already replaces the OK button.
    const BitmapBits okInUse = [] {
        BitmapBits b;
        b.width = 17;
        b.height = 9;
        // 17 pixels take 51 bytes, rounded up to 52, so each row ends in one padding byte and the
        // nine rows take 468 bytes.
        const std::size_t stride = (17 * 3 + 3) & ~3;
        b.rows.assign(stride * 9, 0);
        // Grey pixels; the row padding stays zero, as any bitmap read back has it.
        for (std::size_t r = 0; r < 9; ++r) std::fill_n(b.rows.begin() + static_cast<std::ptrdiff_t>(r * stride), 17 * 3, 0x40);
        return b;
    }();
    desk.Look().Use({{IDB_TPL_OK, okInUse}});
    // A learner of its own, built after Use. Without any click its OK picture must already be the
    // one in use and not the built-in one.
    LookLearner learner(desk.Look());
    ASSERT_TRUE(learner.UseCapture(desk.Capture()));
    EXPECT_EQ(learner.Picture(IDB_TPL_OK).rows, okInUse.rows);
    std::string message;
    ASSERT_TRUE(learner.LearnFrameCorner(desk.Anchor(), message)) << message;

    testing::TempDir temp;
    ASSERT_TRUE(learner.Save(temp.path().string(), message)) << message;
    const LoadedLook loaded = LoadLook(desk.Look(), "back", temp.path().string());
    EXPECT_TRUE(loaded.problems.empty());
    // Two pictures come back: the corner learned here and the OK button taken over from the look
    // in use. What is still built-in is not saved. The count is asserted before at() is used,
    // which throws for a number that is not there.
    ASSERT_EQ(loaded.pictures.size(), 2u);
    EXPECT_EQ(loaded.pictures.at(IDB_TPL_OK).rows, okInUse.rows);
    EXPECT_EQ(loaded.pictures.at(IDB_TPL_FRAME_CORNER).rows, learner.Picture(IDB_TPL_FRAME_CORNER).rows);
}

TEST(LookLearning, ANewCaptureFindsTheLearnedCornerAgain) {
    LearningDesk desk(3);
    ASSERT_TRUE(desk.TakeCapture());
    std::string message;
    ASSERT_TRUE(desk.Learner().LearnFrameCorner(desk.Anchor(), message)) << message;
    // The same window, 5 pixels further down (a page scrolled up a little).
    BitmapBits moved = desk.Capture();
    const std::size_t stride = (static_cast<std::size_t>(moved.width) * 3 + 3) & ~std::size_t{3};
    // The rows are stored from the bottom up, so dropping the first five takes away the lowest
    // lines and moves the picture down by 5. The five black rows added at the end appear at the
    // top and keep the size right for the height.
    moved.rows.erase(moved.rows.begin(), moved.rows.begin() + static_cast<std::ptrdiff_t>(5 * stride));
    moved.rows.insert(moved.rows.end(), 5 * stride, 0);
    ASSERT_TRUE(desk.Learner().UseCapture(moved));
    ASSERT_TRUE(desk.Learner().HasAnchor());
    // No second click is made: UseCapture has to search for the learned corner in the new picture
    // and move the anchor from y to y + 5.
    EXPECT_EQ(desk.Learner().Anchor(), (Point{desk.Anchor().x, desk.Anchor().y + 5}));
    // The regions follow the anchor, so the OK region has to move down by the same 5 pixels.
    EXPECT_EQ(desk.Learner().RegionOf(IDB_TPL_OK).top, desk.Anchor().y + 5 - 222);
    // A picture that is not 24 bits is not taken.
    BitmapBits palette;
    // 4 x 4 pixels of one byte each fill the 16 bytes exactly, so the depth is what rules the
    // picture out.
    palette.width = 4;
    palette.height = 4;
    palette.bitsPerPixel = 8;
    palette.rows.assign(16, 0);
    EXPECT_FALSE(desk.Learner().UseCapture(palette));
}

TEST(LearnLookGeometry, PictureAndMagnifierPointsGoBothWays) {
    struct Case {
        int32_t captureW, captureH, boxW, boxH;
    };
    // Two captures larger than their box and one that is smaller. The small one must not be
    // enlarged, as the scale is at most 1.
    for (const Case c : {Case{1000, 700, 480, 320}, Case{300, 200, 480, 320}, Case{1280, 1000, 500, 300}}) {
        const PictureFit fit = FitPicture(c.captureW, c.captureH, c.boxW, c.boxH);
        EXPECT_LE(fit.scale, 1.0);
        EXPECT_LE(fit.width, c.boxW);
        EXPECT_LE(fit.height, c.boxH);
        EXPECT_GE(fit.left, 0);
        EXPECT_GE(fit.top, 0);
        for (Point p : {Point{0, 0}, Point{c.captureW / 2, c.captureH / 3}, Point{c.captureW - 1, c.captureH - 1}}) {
            Point back;
            ASSERT_TRUE(BoxToCapture(fit, CaptureToBox(fit, p), back));
            // One box pixel covers 1 / scale capture pixels.
            EXPECT_LE(std::abs(back.x - p.x), static_cast<int32_t>(1.0 / fit.scale) + 1);
            EXPECT_LE(std::abs(back.y - p.y), static_cast<int32_t>(1.0 / fit.scale) + 1);
        }
        Point outside;
        // One pixel to the left of the picture is still a point of the box but stands for no
        // capture pixel, so it is refused.
        EXPECT_FALSE(BoxToCapture(fit, Point{fit.left - 1, fit.top}, outside));
    }
    const MagnifierFit zoom = FitMagnifier(100, 90);
    EXPECT_EQ(zoom.zoom, 6);
    const Point aim{300, 200};
    // The points reach 7 pixels from the aim in each direction, a span of 15, and 15 * 6 = 90 just
    // fits the smaller side. The magnifier enlarges, so here each point has to come back exactly.
    for (Point p : {aim, Point{293, 193}, Point{307, 207}, Point{301, 199}}) {
        Point back;
        ASSERT_TRUE(MagnifierToCapture(zoom, aim, CaptureToMagnifier(zoom, aim, p), back));
        EXPECT_EQ(back, p);
    }
    Point outside;
    // The first position past the last cell is outside already: the right end of the magnifier
    // does not belong to it.
    EXPECT_FALSE(MagnifierToCapture(zoom, aim, Point{zoom.left + zoom.zoom * kMagnifierCells, zoom.top}, outside));
}

TEST(LearnLookModel, StartsWithTheCornerThenMovesOnToWhatIsStillToLearn) {
    LearningDesk desk(3);
    LearnLookModel model(desk.Look());
    EXPECT_EQ(model.Selected(), IDB_TPL_FRAME_CORNER);
    // An empty picture is refused, and the model can still take a proper one straight afterwards.
    EXPECT_FALSE(model.NewCapture(BitmapBits{}, false));
    ASSERT_TRUE(model.NewCapture(desk.Capture(), false));
    model.Select(IDB_TPL_OK);
    // The user may select any element at any time; the order is enforced when the click comes, and
    // the reason is left in Message().
    EXPECT_FALSE(model.LearnAt(desk.At(desk.Board().ToPage(art::game::kOkButton))));
    EXPECT_NE(model.Message().find("frame corner first"), std::string::npos) << model.Message();
    model.Select(IDB_TPL_FRAME_CORNER);
    ASSERT_TRUE(model.LearnAt(desk.Anchor())) << model.Message();
    // Learning the corner, which is element 0, moves the selection on to the next element without
    // a call to Select.
    EXPECT_EQ(model.Selected(), model.Learner().Elements()[1].number);
    EXPECT_EQ(model.ChecklistLine(model.Learner().Elements()[0]), "frame corner: learned");
    const LookElement* ok = model.Learner().Element(IDB_TPL_OK);
    // The pointer is dereferenced in the next check, so a null one has to end the test here.
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(model.ChecklistLine(*ok), "OK button: built-in \xE2\x80\x94 show it in the game, then click its centre");
}

}  // namespace
}  // namespace tw::board
