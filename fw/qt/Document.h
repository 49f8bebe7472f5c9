#pragma once
// The document of the single-document window: a modified flag, a path and a
// title, and the file commands. Loading and saving go through Serialize with
// an archive; a save is written to a temporary file and renamed over the old
// one, so a failed save leaves the previous file as it was.
#include "fw/CString.h"

#include <atomic>
#include <vector>

class CArchive;
class CFrameWnd;
class CView;

class CDocument {
public:
    CDocument();
    virtual ~CDocument();
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;

    // Empties the document, forgets the path, clears the modified flag.
    virtual bool OnNewDocument();
    // Empties the document and reads the file; false (the player has been
    // told why) when it cannot be read: the document then stays empty and
    // untitled, so a later save cannot overwrite the file with nothing.
    virtual bool OnOpenDocument(const CString& path);
    // Writes the document to the path; false (reported) when it cannot.
    virtual bool OnSaveDocument(const CString& path);
    virtual void OnCloseDocument();
    // Empties the document (before every new or loaded document).
    virtual void DeleteContents();
    virtual void Serialize(CArchive& ar);

    // When modified: the save prompt (Yes saves, No goes on, Cancel stops).
    // True when the caller may go on.
    virtual bool SaveModified();
    virtual bool CanCloseFrame(CFrameWnd* frame);
    // Saves to path (empty: ask for a name first). replace: the document takes
    // the new path. True when saved.
    virtual bool DoSave(const CString& path, bool replace = true);
    bool DoFileSave();

    // File Save and Save As, and the other commands the document answers.
    virtual bool OnCommand(int id);
    virtual void OnFileSave();
    virtual void OnFileSaveAs();

    // Asks the player for a file name (false: cancelled). Tests replace it.
    virtual bool DoPromptFileName(CString& path, bool forSave);

    // Set by any thread (the render thread marks every frame).
    bool IsModified() const { return m_modified.load(); }
    void SetModifiedFlag(bool modified = true) { m_modified.store(modified); }

    const CString& GetPathName() const { return m_pathName; }
    // Takes the path and the title from its file name; addToRecent puts it in
    // the application's recent-file list.
    virtual void SetPathName(const CString& path, bool addToRecent = true);
    void ClearPathName();
    const CString& GetTitle() const { return m_title; }
    virtual void SetTitle(const CString& title);
    // The title of a document with no file yet.
    void SetDefaultTitle(const CString& title) { m_defaultTitle = title; }
    const CString& GetDefaultTitle() const { return m_defaultTitle; }

    // The save dialog's filter ("Korvel檔案(*.kvl)") and extension (".KVL").
    void SetFileType(const CString& filterName, const CString& extension);
    const CString& GetFilterName() const { return m_filterName; }
    const CString& GetExtension() const { return m_extension; }

    void AddView(CView* view);
    void RemoveView(CView* view);
    const std::vector<CView*>& GetViews() const { return m_views; }
    CView* GetFirstView() const { return m_views.empty() ? nullptr : m_views.front(); }
    void UpdateAllViews(CView* sender);

private:
    void ReportException(const CString& text);

    std::atomic<bool> m_modified{false};
    CString m_pathName;
    CString m_title;
    CString m_defaultTitle;
    CString m_filterName;
    CString m_extension;
    std::vector<CView*> m_views;
};
