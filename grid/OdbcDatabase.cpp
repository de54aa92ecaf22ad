/*
 * Holds one ODBC environment and connection. OpenEx allocates both and connects, and ExecuteSQL
 * runs each statement on its own short-lived statement handle. Close, run by the destructor and at
 * the start of OpenEx, disconnects and frees them. Failures raise CDBException with the driver's
 * first diagnostic record when there is one.
 */
#include "grid/OdbcDatabase.h"

#include <odbcinst.h>
#include <sql.h>
#include <sqlext.h>

CDatabase::~CDatabase() { Close(); }

namespace {

// The driver's first diagnostic for a handle, or the fallback when it has none.
std::string DiagText(SQLSMALLINT handleType, void* handle, const char* fallback) {
  SQLCHAR state[8] = {};
  SQLCHAR text[512] = {};
  SQLINTEGER native = 0;
  SQLSMALLINT length = 0;
  // Only record 1 is read; a null handle or a missing record gives the fallback.
  if (handle && SQL_SUCCEEDED(SQLGetDiagRec(handleType, handle, 1, state, &native, text, sizeof text, &length)))
    return reinterpret_cast<const char*>(text);
  return fallback;
}

}  // namespace

void CDatabase::Throw(short handleType, void* handle, const char* what) const {
  throw CDBException(DiagText(handleType, handle, what));
}

bool CDatabase::OpenEx(const char* connect, unsigned long options) {
  // Reopening first releases any earlier connection.
  Close();
  SQLHENV env = nullptr;
  if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env))) throw CDBException("ODBC is not available");
  // Stored at once, so a later throw or a failed connect still leaves the environment for Close to
  // free.
  m_henv = env;
  // ODBC 3 behaviour has to be declared before a connection handle is allocated.
  SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
  SQLHDBC dbc = nullptr;
  if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc))) Throw(SQL_HANDLE_ENV, env, "no connection handle");
  const SQLUSMALLINT prompt = (options & noOdbcDialog) ? SQL_DRIVER_NOPROMPT : SQL_DRIVER_COMPLETE;
  SQLCHAR out[1024] = {};
  SQLSMALLINT outLength = 0;
  const SQLRETURN rc = SQLDriverConnect(dbc, nullptr, reinterpret_cast<SQLCHAR*>(const_cast<char*>(connect)), SQL_NTS,
                                        out, sizeof out, &outLength, prompt);
  // A refused connection returns false rather than throwing, and its diagnostics go with the freed
  // handle.
  if (!SQL_SUCCEEDED(rc)) {
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    return false;
  }
  m_hdbc = dbc;
  return true;
}

void CDatabase::ExecuteSQL(const char* sql) {
  if (!m_hdbc) throw CDBException("the database is not open");
  SQLHSTMT stmt = nullptr;
  if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, m_hdbc, &stmt))) Throw(SQL_HANDLE_DBC, m_hdbc, "no statement handle");
  const SQLRETURN rc = SQLExecDirect(stmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql)), SQL_NTS);
  // SQL_NO_DATA counts as success, as for an UPDATE that matches no rows.
  if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA) {
    // The message is read before the handle is freed, because the diagnostics live on the handle.
    const std::string message = DiagText(SQL_HANDLE_STMT, stmt, "the statement failed");
    SQLFreeHandle(SQL_HANDLE_STMT, stmt);
    throw CDBException(message);
  }
  SQLFreeHandle(SQL_HANDLE_STMT, stmt);
}

void CDatabase::Close() {
  if (m_hdbc) {
    SQLDisconnect(m_hdbc);
    SQLFreeHandle(SQL_HANDLE_DBC, m_hdbc);
    m_hdbc = nullptr;
  }
  if (m_henv) {
    SQLFreeHandle(SQL_HANDLE_ENV, m_henv);
    m_henv = nullptr;
  }
}

bool AfxGetInstalledDrivers(char* buffer, unsigned short size) {
  WORD written = 0;
  return SQLGetInstalledDrivers(buffer, size, &written) != 0;
}
