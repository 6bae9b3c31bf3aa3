#pragma once
// The game-wide object: made right after the engine and deleted just before
// it, it holds what outlives a single screen or game (the machine's settings
// and hall of fame, the player profiles, the screen stack, the fonts and the
// holder of every loaded resource) and runs the two start-up phases around
// the loader. There is one; the game makes the concrete MyGlobal.

#include "app/GameConfiguration.h"
#include "app/ProfileManager.h"
#include "core/ActiveInstance.h"
#include "engine/GameWideObject.h"
#include "media/Vec3.h"
#include "media/VertexBuffer.h"
#include "text/StringId.h"

#include <cstdint>
#include <memory>
#include <string>

class Context;
class ContextManager;
class FontQuad;
class KivBase;

class Global : public GameWideObject, public ActiveInstance<Global> {
public:
    Global();
    // Deletes the screens and every loaded resource, then saves the profiles
    // and the configuration (through their own destructors).
    ~Global() override;

    // Puts the game's main menu on the screen stack.
    virtual void openMainMenu() = 0;

    ContextManager* rootScreen() const override { return pContextManager.get(); }
    std::u16string exitPath() const override { return pendingLink; }

    // Before loading: the class list checked and logged, the main archive
    // mounted, the progress bar's and the pointer's sprites, the screen stack
    // and the loader on it.
    static void initPreLoader();
    // After the loader's last resource: the themes, the menu overlay and the
    // main menu.
    static void initPostLoader();

    // Pushes the configuration into the engine (frame rate, audio, display);
    // -1, -1 keep the configured display size.
    static void applyConfiguration(int32_t width, int32_t height);
    // Writes the profiles, the configuration and the engine's user settings;
    // false, logged, when any of them, or a save game since the last call,
    // could not be written. Every call tries them all again. Where another
    // game saves in the data folder nothing is written (false).
    static bool saveUserData();
    // A file of the player's could not be written outside saveUserData (a
    // save game): the next saveUserData counts as failed.
    static void noteFailedSave();
    // While saves fail, the player is told once, in the words of the start-up
    // notice that progress will not be saved, on top of the screen stack; a
    // save that succeeds ends the failing, and the next failure tells again.
    // Called where a pop-up stops no game: as the main menu comes up.
    void tellOfFailingSaves();

    // The number with the language's digit-group separator between groups
    // of three digits: 1,234,567 in English, 1 234 567 in French.
    static std::u16string formatGroupedNumber(int32_t value);
    // An opaque colour with one or two of red, green and blue at full
    // strength and the others at a dim level, from the game's random numbers.
    static uint32_t randomBrightColor();
    // Where a ray from (x, y), inside the rectangle, at angle (radians, 0
    // along +x, counter-clockwise) leaves it. The rectangle's y0 is its upper
    // edge (y0 > y1). z is passed through.
    static Vec3 rayToRectEdge(float x, float y, float z, float angle, const RectF& rect);

    // The executable's folder followed by "/".
    static std::u16string getProgramFolder();
    static std::u16string getArchiveFileName();
    static std::u16string getArchivePath();

    GameConfiguration configuration;
    ProfileManager profiles;
    FontQuad* fontTiny = nullptr;
    FontQuad* fontSmall = nullptr;
    FontQuad* fontSmallOutline = nullptr;
    FontQuad* fontMedium = nullptr;
    FontQuad* fontLarge = nullptr;
    std::unique_ptr<ContextManager> pContextManager;
    // An empty screen the menus take as their overlay layer.
    std::unique_ptr<Context> pMenuOverlay;
    // The stars the menus stand on; null without the shell.
    std::unique_ptr<Context> pTitleBackdrop;
    // Every resource the loader made is its child.
    std::unique_ptr<KivBase> pResourceHolder;
    // A page or file to open when the window closes; empty for none.
    std::u16string pendingLink;
    // The hall-of-fame row the last finished game filled, -1 for none.
    int32_t lastHighScoreRank = -1;
    // Whether the data folder took a trial file at start. When it did not,
    // nothing of this run can be saved, and the player is told so once.
    bool bDataFolderWritable = true;
    // Another program of the game saves in this data folder: nothing of this
    // run is saved there, and the player is told so once.
    bool bDataFolderOfAnotherGame = false;
    // The last saveUserData failed; the player has been told since saves
    // began to fail (the start-up notice of an unwritable folder counts).
    bool bSavesFailing = false;
    bool bToldOfFailingSaves = false;

    // One pop-up on top of the screen stack naming the player's files kept
    // aside since the player was last told (see KeptAsideFiles.h); none when
    // there are none. Files found damaged after start, as a recording is
    // when it is played back, are told of where they were found.
    void stackKeptAsideNotice();

private:
    void logClasses();
    // Over the start-up screens, one pop-up each: the player's files that
    // were kept aside for being unreadable, a data folder that cannot be
    // written or that another game saves in. An engine restarted for a
    // change of language tells again, in the language chosen: the change
    // holds for this run alone.
    void stackDataNotices();
    // That progress will not be saved, and why.
    void stackNothingSavedNotice(StringId why = STR_NOTHINGSAVED_TEXT);
    // A save game failed since the last saveUserData.
    bool bSaveFailedMeanwhile = false;
    bool bThemesMade = false;
};
