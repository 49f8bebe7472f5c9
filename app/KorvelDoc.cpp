/*
 * Lets the framework's open, save and clear commands act on the game held by the view. Loading and
 * saving run under the view's game lock, and an exception is passed on once that lock is free.
 */
#include "app/KorvelDoc.h"

#include "app/KorvelView.h"
#include "fw/Archive.h"
#include "fw/FileException.h"

CKorvelDoc::CKorvelDoc() = default;

CKorvelView* CKorvelDoc::GetGameView() const {
    return dynamic_cast<CKorvelView*>(GetFirstView());
}

void CKorvelDoc::Serialize(CArchive& ar) {
    CKorvelView* view = GetGameView();
    if (!view)
        return;
    view->LockGame(true);
    try {
        if (ar.IsLoading())
            view->Game().m_running = 0;
        view->Game().Serialize(ar);
    } catch (...) {
        // Whatever went wrong, no half-read or half-written game runs on.
        view->Game().m_running = 0;
        view->UnlockGame();
        throw;
    }
    view->UnlockGame();
    SetModifiedFlag(true);
}

void CKorvelDoc::DeleteContents() {
    if (CKorvelView* view = GetGameView())
        view->CloseGame();
    CDocument::DeleteContents();
}

bool CKorvelDoc::DoSave(const CString& path, bool replace) {
    CKorvelView* view = GetGameView();
    // The first toggle flips the pause before the save starts, the second flips it back whatever
    // DoSave returned.
    if (view)
        view->TogglePause();
    const bool saved = CDocument::DoSave(path, replace);
    if (view)
        view->TogglePause();
    return saved;
}
