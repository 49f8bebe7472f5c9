/*
 * Checks which sound calls the game sends to its user interface, and in what order. A recording
 * interface logs each call, and the tests compare the log with an exact list. Music uses slot 0
 * and loops, effects use slot 1 and play once. Nothing is sent until OpenSound has run, and after
 * that the backend and the two options in the settings decide what gets through. Most tests drive
 * CGameSound directly; the last one goes through CGame.
 */
#include "sim/GameSound.h"
#include "data/AppSettings.h"
#include "fw/MessageService.h"
#include "fw/StringTable.h"
#include "sim/Game.h"
#include "sim/RecordingGameUi.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Call = CRecordingGameUi::SoundCall;

// These four helpers build the expected log entries. Only a load carries a path and only a play
// can loop, so the other fields must stay empty for the comparison to hold.
Call Load(int slot, const char* path) {
    return {"load", slot, CString(path), false};
}
Call Play(int slot, bool loop) {
    return {"play", slot, CString(), loop};
}
Call Stop(int slot) {
    return {"stop", slot, CString(), false};
}
Call Free(int slot) {
    return {"free", slot, CString(), false};
}

// A sound object that is already open on the given backend. The backend has to be set before
// OpenSound, which takes it over.
struct SoundFixture {
    explicit SoundFixture(int backend) {
        ui.SetSoundBackend(backend);
        sound.OpenSound();
        // Drops the entry made by OpenSound, so that a test's list holds only the calls it causes
        // itself.
        ui.Clear();
    }
    CRecordingGameUi ui;
    CAppSettings settings;
    // Declared after the interface and the settings because it is built with pointers to both and
    // must be destroyed before them.
    CGameSound sound{&ui, &settings};
};

} // namespace

// Effects need a backend of 2 or 3. On 1, which still plays music, an effect leaves no entry at
// all, not even a load. Where it plays, the slot is freed before the new file goes in.
TEST(GameSound, EffectsOnlyWhereTheyMix) {
    struct Case {
        int backend;
        bool plays;
    };
    const Case cases[] = {{-1, false}, {0, false}, {1, false}, {2, true}, {3, true}};
    for (const Case& c : cases) {
        SoundFixture f(c.backend);
        f.sound.PlayWave(CString("se\\open.wav"));
        const std::vector<Call> expected =
            c.plays ? std::vector<Call>{Free(1), Load(1, "se\\open.wav"), Play(1, false)}
                    : std::vector<Call>{};
        EXPECT_EQ(f.ui.SoundCalls(), expected) << c.backend;
    }
}

TEST(GameSound, NothingBeforeTheSoundSystemIsOpen) {
    CRecordingGameUi ui;
    CGameSound sound(&ui, nullptr);
    // Set directly so that PlayBgm has a file to play. Its silence then comes from the sound
    // system not being open and not from a missing name.
    sound.m_bgmFile = CString("bgm.wav");
    sound.PlayBgm();
    sound.PauseBgm(0);
    sound.StopBgm();
    sound.PlayWave(CString("a.wav"));
    EXPECT_TRUE(ui.SoundCalls().empty());
}

TEST(GameSound, MusicLoadsEvenWithTheOptionOff) {
    for (int musicOption : {1, 0}) {
        SoundFixture f(1); // the single-sound fallback still plays music
        f.settings.m_music = musicOption;
        f.sound.m_bgmFile = CString("music\\loop.wav");
        f.sound.PlayBgm();
        // PlayBgm does not free the slot first. The Free(0) seen in other tests comes from
        // SetBgmFile or StopBgm.
        std::vector<Call> expected{Load(0, "music\\loop.wav")};
        if (musicOption)
            expected.push_back(Play(0, true));
        EXPECT_EQ(f.ui.SoundCalls(), expected) << musicOption;
    }
}

// Unlike the music option, this one also stops the loading, so the log stays empty.
TEST(GameSound, EffectsOptionOffPlaysNothing) {
    SoundFixture f(2);
    f.settings.m_soundEffects = 0;
    f.sound.PlayWave(CString("a.wav"));
    EXPECT_TRUE(f.ui.SoundCalls().empty());
}

TEST(GameSound, SameMusicFileChangesNothing) {
    SoundFixture f(2);
    f.sound.SetBgmFile(CString("one.wav"));
    EXPECT_EQ(f.ui.SoundCalls(), (std::vector<Call>{Free(0), Load(0, "one.wav"), Play(0, true)}));
    f.ui.Clear();
    f.sound.SetBgmFile(CString("one.wav"));
    EXPECT_TRUE(f.ui.SoundCalls().empty());
    f.sound.SetBgmFile(CString("ONE.wav")); // paths compare exactly
    EXPECT_EQ(f.ui.SoundCalls(), (std::vector<Call>{Free(0), Load(0, "ONE.wav"), Play(0, true)}));
    EXPECT_EQ(f.sound.m_bgmFile, CString("ONE.wav"));
}

// A pause only stops the slot and does not free it, so the music starts again without a second
// load.
TEST(GameSound, PauseStopsAndRestartsTheLoop) {
    SoundFixture f(2);
    f.sound.PauseBgm(1); // nothing plays: nothing to stop
    EXPECT_TRUE(f.ui.SoundCalls().empty());
    f.sound.SetBgmFile(CString("one.wav"));
    f.ui.Clear();
    f.sound.PauseBgm(1);
    f.sound.PauseBgm(0);
    EXPECT_EQ(f.ui.SoundCalls(), (std::vector<Call>{Stop(0), Play(0, true)}));
    EXPECT_TRUE(f.ui.IsWavePlaying(0));
}

// An effect and the music fail in the same way: one message box with the file name each, and no
// play call for a slot that has nothing loaded.
TEST(GameSound, AFileThatWillNotLoadIsToldAndSkipped) {
    SoundFixture f(3);
    f.ui.FailLoading(CString("bad.wav"));
    f.sound.PlayWave(CString("bad.wav"));
    f.sound.m_bgmFile = CString("bad.wav");
    f.sound.PlayBgm();
    const auto boxes = f.ui.MessageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    for (const auto& box : boxes) {
        EXPECT_EQ(box.text, FormatMessage1(LoadStringId(536), CString("bad.wav")));
        EXPECT_EQ(box.style, MB_ICONEXCLAMATION);
    }
    for (const Call& c : f.ui.SoundCalls())
        EXPECT_NE(c.op, "play");
}

TEST(GameSound, TheGamePlaysThroughItsSoundAndANewGameForgetsTheMusic) {
    CRecordingGameUi ui;
    CAppSettings settings;
    GameContext context;
    context.ui = &ui;
    context.settings = &settings;
    CGame game(context);
    game.SetBgmFile(CString("music\\loop.wav")); // not open yet: nothing
    EXPECT_TRUE(ui.SoundCalls().empty());

    ui.SetSoundBackend(SOUND_MIXING_B);
    game.OpenSound();
    // The same name was given before OpenSound, yet it is loaded now, so that earlier call must
    // not make the file count as unchanged.
    game.SetBgmFile(CString("music\\loop.wav"));
    game.PlayWave(CString("se\\open.wav"));
    game.PauseBgm(1);
    game.PauseBgm(0);
    game.StopBgm();
    game.PlayBgm();
    // The whole sequence in one log. The pause gives Stop(0) and Play(0, true), while StopBgm
    // gives Free(0), which is why the PlayBgm after it has to load the file again.
    EXPECT_EQ(ui.SoundCalls(), (std::vector<Call>{{"open", -1, CString(), false},
                                                  Free(0),
                                                  Load(0, "music\\loop.wav"),
                                                  Play(0, true),
                                                  Free(1),
                                                  Load(1, "se\\open.wav"),
                                                  Play(1, false),
                                                  Stop(0),
                                                  Play(0, true),
                                                  Free(0),
                                                  Load(0, "music\\loop.wav"),
                                                  Play(0, true)}));
    EXPECT_EQ(game.Sound().m_backend, SOUND_MIXING_B);

    // The reset forgets the file name but leaves the music to the caller, so
    // the same file given again is loaded afresh.
    ui.Clear();
    game.ResetStats();
    EXPECT_TRUE(game.Sound().m_bgmFile.IsEmpty());
    EXPECT_TRUE(ui.SoundCalls().empty());
    game.SetBgmFile(CString("music\\loop.wav"));
    EXPECT_EQ(ui.SoundCalls(), (std::vector<Call>{Free(0), Load(0, "music\\loop.wav"), Play(0, true)}));
}
