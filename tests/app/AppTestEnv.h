// A temporary configuration and documents folder for one test, and the locale it runs under.
#pragma once

#include "app/NarvelView.h"
#include "model/GlobalData.h"
#include "platform/core/Settings.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

// Gives each test its own temporary config and documents folders through the XDG variables, an
// English locale, and cleared language, update-file and line-set globals, so one test's stored
// settings never reach another.
class AppSettingsTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(m_dir.isValid());
    const std::string root = m_dir.path().toStdString();
    m_config = root + "/config";
    m_documents = root + "/docs";
    // Only the documents folder is created here; the config variable just points into the
    // temporary folder.
    QDir().mkpath(QString::fromStdString(m_documents));
    ::setenv("XDG_CONFIG_HOME", m_config.c_str(), 1);
    ::setenv("XDG_DOCUMENTS_DIR", m_documents.c_str(), 1);
    SetLocale("en_US.UTF-8");
    g_strLanguage.Empty();
    g_strUpdateFile.Empty();
    g_nLineSet = 1;
  }
  // XDG_CONFIG_HOME and LANG stay set, but the next SetUp overwrites both, so no value leaks into
  // a later test.
  void TearDown() override {
    ::unsetenv("XDG_DOCUMENTS_DIR");
    ::unsetenv("LC_ALL");
  }
  // LC_ALL and LC_MESSAGES are cleared first because in POSIX locale lookup they take precedence
  // over LANG.
  static void SetLocale(const char* name) {
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_MESSAGES");
    ::setenv("LANG", name, 1);
  }
  static std::string Key(const char* sub) { return AppSubKey(sub); }
  static std::string Stored(const char* sub, const char* name) {
    // "<missing>" stands for an absent value, so a test can compare the result with a single
    // string either way.
    return CSettingsStore::Instance().GetString(Key(sub), name).value_or("<missing>");
  }
  std::string MakeFolder(const char* name) const {
    const std::string path = m_dir.path().toStdString() + "/" + name;
    QDir().mkpath(QString::fromStdString(path));
    return path;
  }

  QTemporaryDir m_dir;
  std::string m_config;
  std::string m_documents;
};
