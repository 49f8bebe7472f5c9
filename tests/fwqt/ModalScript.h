#pragma once
// Runs a modal dialog while a script of steps plays inside its loop, one step
// per turn of the loop, so every step sees what the previous one caused. When
// the script is over and the dialog is still open, it is ended with
// kScriptEnded, so a test that expected it to close fails instead of hanging.
#include "fw/qt/Dialog.h"

#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

constexpr int kScriptEnded = -77;

using ModalStep = std::function<void()>;

struct ModalScript {
    CDialog* dialog;
    std::vector<ModalStep> steps;
    bool over = false; // the run has returned: nothing more may touch the dialog
};

inline void PlaySteps(std::shared_ptr<ModalScript> script, std::size_t next) {
    QTimer::singleShot(0, [script, next] {
        if (script->over)
            return;
        if (next >= script->steps.size()) {
            script->dialog->EndDialog(kScriptEnded);
            return;
        }
        script->steps[next]();
        PlaySteps(script, next + 1);
    });
}

inline int RunModal(CDialog& dialog, std::vector<ModalStep> steps) {
    auto script = std::make_shared<ModalScript>(ModalScript{&dialog, std::move(steps)});
    PlaySteps(script, 0);
    const int result = dialog.DoModal();
    script->over = true;
    return result;
}
