/*
 * Keeps a fixed number of slots, newest first, with empty strings for unused ones. Add and Remove
 * reorder the slots in memory. ReadList and WriteList copy the whole list from or to one settings
 * key, naming each value through the entry format.
 */
#include "platform/gui/RecentFileList.h"

#include "platform/core/Settings.h"

#include <algorithm>
#include <cstdio>

CRecentFileList::CRecentFileList(std::string profileKey, LPCSTR section, LPCSTR entryFormat, int size)
    : m_key(std::move(profileKey) + "\\" + section), m_entryFormat(entryFormat),
      m_paths(static_cast<size_t>(std::max(size, 0))) {}

std::string CRecentFileList::EntryName(int number) const {
  char name[64];
  std::snprintf(name, sizeof name, m_entryFormat.GetString(), number);
  return name;
}

void CRecentFileList::Add(LPCSTR path) {
  if (m_paths.empty() || !path || !*path) return;
  auto same = std::find(m_paths.begin(), m_paths.end(), CString(path));
  // An unlisted path reuses the last slot: [a,b,c] plus d rotates c to the front, giving [d,a,b];
  // adding b gives [b,a,c].
  if (same == m_paths.end()) same = m_paths.end() - 1;
  std::rotate(m_paths.begin(), same, same + 1);
  m_paths.front() = path;
}

void CRecentFileList::Remove(int index) {
  if (index < 0 || index >= GetSize()) return;
  m_paths.erase(m_paths.begin() + index);
  // Appending an empty slot keeps the size fixed.
  m_paths.emplace_back();
}

void CRecentFileList::ReadList() {
  CSettingsStore& store = CSettingsStore::Instance();
  for (int i = 0; i < GetSize(); ++i)
    m_paths[static_cast<size_t>(i)] = store.GetString(m_key, EntryName(i + 1)).value_or("").c_str();
}

void CRecentFileList::WriteList() const {
  CSettingsStore& store = CSettingsStore::Instance();
  // Deleting the key first drops numbers left from a longer list, and empty slots are skipped so
  // the numbers stay consecutive.
  store.DeleteKey(m_key);
  int number = 0;
  for (const CString& path : m_paths)
    if (!path.IsEmpty()) store.SetString(m_key, EntryName(++number), path.GetString());
}
