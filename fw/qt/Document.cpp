#include "fw/qt/Document.h"

#include "fw/Archive.h"
#include "fw/FileException.h"
#include "fw/MessageService.h"
#include "fw/StringTable.h"
#include "fw/qt/Commands.h"
#include "fw/qt/FileDialog.h"
#include "fw/qt/FrameWnd.h"
#include "fw/qt/View.h"
#include "fw/qt/WinApp.h"

#include <algorithm>
#include <functional>

namespace {

// The save prompt: "%1 的記錄已經變更，是否要保存？".
constexpr unsigned IDP_ASK_TO_SAVE = 61699;

CString FileNameOf(const CString& path) {
    const int slash = std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
    return slash < 0 ? path : path.Mid(slash + 1);
}

// Runs a load or a save; false (with the reason in text) when it threw.
bool Guarded(const std::function<void()>& work, CString& text) {
    try {
        work();
        return true;
    } catch (const CFileException& e) {
        text = e.GetErrorMessage();
    } catch (const CArchiveException& e) {
        text = e.GetErrorMessage();
    } catch (const std::exception&) {
        text = CArchiveException(CArchiveException::generic).GetErrorMessage();
    }
    return false;
}

} // namespace

CDocument::CDocument() = default;

CDocument::~CDocument() {
    for (CView* v : m_views)
        v->SetDocument(nullptr);
}

bool CDocument::OnNewDocument() {
    DeleteContents();
    ClearPathName();
    SetModifiedFlag(false);
    return true;
}

bool CDocument::OnOpenDocument(const CString& path) {
    DeleteContents();
    SetModifiedFlag(false);
    CString why;
    const bool ok = Guarded(
        [&] {
            CArchive ar = CArchive::LoadFile(path);
            Serialize(ar);
        },
        why);
    if (!ok) {
        // What was read so far is of no use, and the old name must not
        // invite a save of nothing over the file the player had.
        DeleteContents();
        ClearPathName();
        SetModifiedFlag(false);
        ReportException(why);
        return false;
    }
    SetModifiedFlag(false);
    return true;
}

bool CDocument::OnSaveDocument(const CString& path) {
    CString why;
    // The archive writes a temporary file and renames it over the old one,
    // so nothing reaches the old file unless the whole game was written.
    const bool ok = Guarded(
        [&] {
            CArchive ar;
            Serialize(ar);
            ar.WriteToFile(path);
        },
        why);
    if (!ok) {
        ReportException(why);
        return false;
    }
    SetModifiedFlag(false);
    return true;
}

void CDocument::OnCloseDocument() {
    DeleteContents();
    SetModifiedFlag(false);
}

void CDocument::DeleteContents() {}

void CDocument::Serialize(CArchive&) {}

void CDocument::ReportException(const CString& text) {
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

bool CDocument::SaveModified() {
    if (!IsModified())
        return true;
    const CString title = m_title.IsEmpty() ? m_defaultTitle : m_title;
    switch (AfxMessageBox(IDP_ASK_TO_SAVE, MB_YESNOCANCEL | MB_ICONQUESTION, title)) {
    case IDYES:
        return DoFileSave();
    case IDNO:
        return true;
    default:
        return false;
    }
}

bool CDocument::CanCloseFrame(CFrameWnd*) {
    return SaveModified();
}

bool CDocument::DoSave(const CString& path, bool replace) {
    CString target = path;
    if (target.IsEmpty()) {
        target = m_pathName.IsEmpty() ? (m_title.IsEmpty() ? m_defaultTitle : m_title) : m_pathName;
        if (!DoPromptFileName(target, true))
            return false;
    }
    if (!OnSaveDocument(target))
        return false;
    if (replace)
        SetPathName(target);
    return true;
}

bool CDocument::DoFileSave() {
    return DoSave(m_pathName, true);
}

bool CDocument::OnCommand(int id) {
    switch (id) {
    case ID_FILE_SAVE:
        OnFileSave();
        return true;
    case ID_FILE_SAVE_AS:
        OnFileSaveAs();
        return true;
    default:
        return false;
    }
}

void CDocument::OnFileSave() {
    DoFileSave();
}

void CDocument::OnFileSaveAs() {
    DoSave(CString(), true);
}

bool CDocument::DoPromptFileName(CString& path, bool forSave) {
    CString filter;
    if (!m_extension.IsEmpty()) {
        CString pattern = CString("*") + m_extension;
        pattern.MakeLower();
        filter = m_filterName + "|" + pattern + "||";
    }
    CString ext = m_extension;
    if (!ext.IsEmpty() && ext[0] == '.')
        ext = ext.Mid(1);
    ext.MakeLower();
    CFileDialog dialog(!forSave, ext, path, filter);
    if (dialog.DoModal() != IDOK)
        return false;
    path = dialog.GetPathName();
    return true;
}

void CDocument::SetPathName(const CString& path, bool addToRecent) {
    m_pathName = path;
    SetTitle(FileNameOf(path));
    if (addToRecent)
        if (CWinApp* app = CWinApp::GetApp())
            app->AddToRecentFileList(path);
}

void CDocument::ClearPathName() {
    m_pathName.Empty();
    SetTitle(m_defaultTitle);
}

void CDocument::SetTitle(const CString& title) {
    m_title = title;
    for (CView* v : m_views)
        if (CFrameWnd* frame = v->GetParentFrame())
            frame->OnUpdateFrameTitle();
}

void CDocument::SetFileType(const CString& filterName, const CString& extension) {
    m_filterName = filterName;
    m_extension = extension;
}

void CDocument::AddView(CView* view) {
    if (!view || std::find(m_views.begin(), m_views.end(), view) != m_views.end())
        return;
    m_views.push_back(view);
    view->SetDocument(this);
}

void CDocument::RemoveView(CView* view) {
    auto it = std::find(m_views.begin(), m_views.end(), view);
    if (it == m_views.end())
        return;
    m_views.erase(it);
    view->SetDocument(nullptr);
}

void CDocument::UpdateAllViews(CView* sender) {
    for (CView* v : m_views)
        if (v != sender)
            v->OnUpdate(sender);
}
