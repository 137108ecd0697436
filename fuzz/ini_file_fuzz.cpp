// The settings file reader on arbitrary bytes: every key read back as text and as a number, and
// the file written out and read again must hold the same settings.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdlib>

#include "settings/ini_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, std::size_t size) {
  using klatkarz::IniFile;
  if (size > 16 * 1024)
    return -1;
  IniFile ini;
  ini.Parse(QByteArray(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(size)));
  for (const QString& section : ini.Sections()) {
    for (const QString& key : ini.Keys(section)) {
      ini.ReadString(section, key, QString());
      ini.ReadInteger(section, key, -1);
    }
  }
  ini.WriteInteger(QStringLiteral("Settings"), QStringLiteral("ReactionSpeed"), 7);

  // What a later start reads must be what was saved: the same sections, keys and values.
  IniFile again;
  again.Parse(ini.ToBytes());
  if (again.Sections() != ini.Sections())
    std::abort();
  for (const QString& section : ini.Sections()) {
    if (again.Keys(section) != ini.Keys(section))
      std::abort();
    for (const QString& key : ini.Keys(section)) {
      if (again.ReadString(section, key, QString()) != ini.ReadString(section, key, QString()))
        std::abort();
    }
  }
  return 0;
}
