// poppler's tools (pdfinfo, pdftotext, pdftoppm) for reading the chart's PDF
// files back, as a reader of the file would.
#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <optional>

namespace zapfel::test {

// Runs a tool of the test set; its standard output, or nothing with the
// reason in `failure`.
inline std::optional<QString> RunTool(const QString& program, const QStringList& arguments,
                                      QString* failure) {
  const QString tool = QStandardPaths::findExecutable(program);
  if (tool.isEmpty()) {
    *failure = program + QStringLiteral(" is not installed (poppler-utils)");
    return std::nullopt;
  }
  QProcess process;
  process.start(tool, arguments);
  if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
      process.exitCode() != 0) {
    *failure =
        program + QStringLiteral(" failed: ") + QString::fromUtf8(process.readAllStandardError());
    return std::nullopt;
  }
  return QString::fromUtf8(process.readAllStandardOutput());
}

inline void Save(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write(bytes), bytes.size());
}

// A field of pdfinfo's answer ("Pages", "Title", "Page size").
inline QString InfoField(const QString& info, const QString& field) {
  for (const QString& line : info.split(QLatin1Char('\n'))) {
    if (line.startsWith(field + QLatin1Char(':'))) return line.mid(field.size() + 1).trimmed();
  }
  return {};
}

}  // namespace zapfel::test
