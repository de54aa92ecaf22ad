// CNarvelDoc: the one document; it owns the parameter model. User-interface thread only (the model
// itself is shared with the link worker under g_csSend).
#pragma once

#include "app/AfxFrame.h"
#include "model/KTV_Data.h"

class CNarvelDoc : public CDocument {
public:
  BOOL OnNewDocument() override;

  CKTV_Data m_ktvData;
};
