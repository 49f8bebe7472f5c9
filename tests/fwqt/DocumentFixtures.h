#pragma once
// A small document, frame and view for the document and application tests:
// the document holds a number and a note, writes them after a signature, and
// counts how often it was emptied; its file dialog answers from the test.
#include "fw/Archive.h"
#include "fw/qt/Document.h"
#include "fw/qt/FrameWnd.h"
#include "fw/qt/View.h"

#include <cstdint>
#include <vector>

class CTestDoc : public CDocument {
public:
    std::int32_t value = 0;
    CString note;
    int emptied = 0;
    bool failWhileStoring = false;
    // The file dialog: every default name it was shown, and its answer.
    std::vector<CString> promptedWith;
    bool promptAccepts = true;
    CString promptAnswer;

    void DeleteContents() override {
        ++emptied;
        value = 0;
        note.Empty();
    }
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            ar << CString("TDOC") << value;
            if (failWhileStoring)
                throw CArchiveException(CArchiveException::generic);
            ar << note;
            return;
        }
        CString signature;
        ar >> signature;
        if (signature != CString("TDOC"))
            throw CArchiveException(CArchiveException::badIndex);
        ar >> value >> note;
    }
    bool DoPromptFileName(CString& path, bool) override {
        promptedWith.push_back(path);
        if (!promptAccepts)
            return false;
        path = promptAnswer;
        return true;
    }
};

class CTestView : public CView {
public:
    int initialUpdates = 0;
    int destroyed = 0;
    void OnInitialUpdate() override {
        ++initialUpdates;
        CView::OnInitialUpdate();
    }
    void OnDestroy() override { ++destroyed; }
};
