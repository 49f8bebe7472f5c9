#pragma once
// A user interface that shows nothing and answers every dialog as if its time
// ran out; every sound loads and none plays. It keeps nothing, so a month of
// play costs no memory. A caller that wants to count what the game showed
// overrides the calls it counts.
#include "fw/CString.h"
#include "sim/GameUi.h"

namespace sampleworld {

class CSilentUi : public IGameUi {
public:
    int RunModalDialog(CTimedDialog&, int) override { return 2; }
    int ShowMessageBox(const CString&, unsigned) override { return 1; }
    void RepaintMainWindow() override {}
    int OpenSound() override { return SOUND_MIXING_A; }
    bool LoadWave(int, const CString&) override { return true; }
    void PlayWave(int, bool) override {}
    void StopWave(int) override {}
    bool IsWavePlaying(int) const override { return false; }
    void FreeWave(int) override {}
    void BeginWaitCursor() override {}
    void EndWaitCursor() override {}
    void PlayMovie(const CString&) override {}
};

} // namespace sampleworld
