// CDatabase: one ODBC connection opened from a connection text, running statements that return no
// rows; errors raise CDBException with the driver's message. Also the list of installed drivers.
// One thread at a time per object. Plain types only: the ODBC headers define their own Win32 names.
#pragma once

#include <stdexcept>
#include <string>

class CDBException : public std::runtime_error {
public:
  explicit CDBException(const std::string& text) : std::runtime_error(text) {}
};

class CDatabase {
public:
  // Option of OpenEx: never show the driver's own connection dialog.
  static constexpr unsigned long noOdbcDialog = 0x0008;

  CDatabase() = default;
  CDatabase(const CDatabase&) = delete;
  CDatabase& operator=(const CDatabase&) = delete;
  virtual ~CDatabase();

  // false when the connection could not be made; CDBException when ODBC itself fails.
  virtual bool OpenEx(const char* connect, unsigned long options);
  virtual void ExecuteSQL(const char* sql);
  virtual void Close();
  bool IsOpen() const { return m_hdbc != nullptr; }

private:
  [[noreturn]] void Throw(short handleType, void* handle, const char* what) const;
  void* m_henv = nullptr;
  void* m_hdbc = nullptr;
};

// The installed ODBC drivers as zero-terminated names one after another, ended by an empty name.
bool AfxGetInstalledDrivers(char* buffer, unsigned short size);
