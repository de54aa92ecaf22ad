// Where the model reports a message box: the application installs a sink that shows the box on
// the user-interface thread; tests install a recorder. Set the sink before the model runs.
#pragma once

#include "platform/core/AfxString.h"

class IModelMessageSink {
public:
  virtual ~IModelMessageSink() = default;
  // text is UTF-8; helpCode is the message box's code (-2 "提示", -3 "Prompting", ...).
  virtual void ShowModelMessage(const CString& text, int helpCode) = 0;
};

// Installs the sink (null: messages are dropped). Returns the previous one.
IModelMessageSink* SetModelMessageSink(IModelMessageSink* sink);
// Reports a message to the installed sink, if any.
void ReportModelMessage(const CString& text, int helpCode);
