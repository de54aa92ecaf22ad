// The framework's most-recently-used file list: a fixed number of paths, newest first, kept in the
// application's profile as the values "File1", "File2"... of one section. User-interface thread only.
#pragma once

#include "platform/core/AfxString.h"

#include <string>
#include <vector>

class CRecentFileList {
public:
  // `profileKey` is the settings key of the application's profile; the list lives in its subkey
  // `section`, entry n (from 1) under the name made from `entryFormat` ("File%d").
  CRecentFileList(std::string profileKey, LPCSTR section, LPCSTR entryFormat, int size);

  int GetSize() const { return static_cast<int>(m_paths.size()); }
  // Entry `index` (from 0); empty when the slot is unused.
  const CString& operator[](int index) const { return m_paths[static_cast<size_t>(index)]; }
  // Puts the path first; a path already listed moves up, and the oldest entry falls off a full list.
  void Add(LPCSTR path);
  void Remove(int index);
  // Reads every slot from the profile (a missing value leaves the slot empty).
  void ReadList();
  // Replaces the section with the used slots, numbered from 1 in list order.
  void WriteList() const;

private:
  std::string EntryName(int number) const;
  std::string m_key;
  CString m_entryFormat;
  std::vector<CString> m_paths;
};
