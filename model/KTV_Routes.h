// The three channel containers of a parameter set: CKTV_MicRoute (the microphone),
// CKTV_MusicRoute (four inputs) and CKTV_OutRoute (eight outputs). Each creates its channels with
// their names, colours and band sets, owns them and deletes them. Threads as for the channels.
#pragma once

#include "model/KTV_OutData.h"
#include "model/MIC_InData.h"
#include "model/Music_InData.h"

#include <memory>
#include <vector>

template <class T>
class CChannelRoute {
public:
  CChannelRoute(const CChannelRoute&) = delete;
  CChannelRoute& operator=(const CChannelRoute&) = delete;

  int GetCount() const { return static_cast<int>(m_items.size()); }
  T* GetItem(int i) const { return i >= 0 && i < GetCount() ? m_items[static_cast<size_t>(i)].get() : nullptr; }
  // Value for every channel's SetAllChanged.
  void SetAllChanged(int value) {
    for (auto& item : m_items) item->SetAllChanged(value);
  }
  void DeleteItems() { m_items.clear(); }
  // Every channel in index order, without a count.
  void Serialize(CArchive& ar) {
    for (auto& item : m_items) item->Serialize(ar);
  }

protected:
  CChannelRoute() = default;
  ~CChannelRoute() = default;
  T& Add() { return *m_items.emplace_back(std::make_unique<T>()); }

private:
  std::vector<std::unique_ptr<T>> m_items;
};

class CKTV_MicRoute : public CChannelRoute<CMIC_InData> {
public:
  CKTV_MicRoute();
  void LoadItem(const MIC_CHANNEL_RECORD& rec, int i);
};

class CKTV_MusicRoute : public CChannelRoute<CMusic_InData> {
public:
  CKTV_MusicRoute();
  void LoadItem(const INPUT_CHANNEL_RECORD& rec, int i);
};

class CKTV_OutRoute : public CChannelRoute<CKTV_OutData> {
public:
  CKTV_OutRoute();
  void LoadItem(const OUTPUT_CHANNEL_RECORD& rec, int i);
};
