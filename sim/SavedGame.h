#pragma once
// Saved games as files. Saving collects the whole game first and then writes
// it beside the old file and renames it over it, so a save that fails halfway
// leaves the previous saved game whole. Loading reads the file whole before
// the game is touched: a file that cannot be read leaves the game as it was,
// and one that cannot be used leaves it reset (CGame::Serialize).
#include "fw/CString.h"

class CGame;

// Throws CArchiveException when the game cannot be stored, CFileException
// when the file cannot be written.
void SaveGameFile(CGame& game, const CString& path);
// Throws CFileException when the file cannot be read, CArchiveException when
// it is no saved game or a damaged one.
void LoadGameFile(CGame& game, const CString& path);
