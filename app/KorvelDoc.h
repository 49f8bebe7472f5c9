#pragma once
// The document of the game's window. It holds nothing itself: the game
// lives in the view. It lets the framework's file commands and its save
// prompt work on the running game.
#include "fw/qt/Document.h"

class CKorvelView;

class CKorvelDoc : public CDocument {
public:
    CKorvelDoc();

    // The document's first view, or none.
    CKorvelView* GetGameView() const;

    void Serialize(CArchive& ar) override;
    // Ends the running game.
    void DeleteContents() override;
    bool DoSave(const CString& path, bool replace = true) override;
};
