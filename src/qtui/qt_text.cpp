/*
 * Turns byte strings into Qt text and back, and stores on a control both its original bytes and
 * the text shown for them. KeepBytes writes that pair; ShownBytes returns the bytes while the
 * shown text still matches.
 */
#include "qtui/qt_text.h"

#include <QStringDecoder>
#include <QWidget>

namespace wkalv {
namespace {

constexpr char kBytesProperty[] = "wkalv_bytes";
constexpr char kShownProperty[] = "wkalv_shown";

}  // namespace

QString TextToQt(std::string_view bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  // Naming the type QString makes the decoding happen here, before hasError is read.
  const QString text = utf8(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
  // One invalid sequence sends the whole string to Latin-1, never a mixture of both.
  if (!utf8.hasError()) return text;
  return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string TextFromQt(const QString& text) { return text.toUtf8().toStdString(); }

QByteArray ToByteArray(std::string_view bytes) {
  return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

void KeepBytes(QWidget* control, std::string_view bytes) {
  KeepBytes(control, bytes, TextToQt(bytes));
}

void KeepBytes(QWidget* control, std::string_view bytes, const QString& shown) {
  control->setProperty(kBytesProperty, ToByteArray(bytes));
  control->setProperty(kShownProperty, shown);
}

std::string ShownBytes(const QWidget* control, const QString& shown) {
  const QVariant kept = control->property(kBytesProperty);
  if (kept.isValid()) {
    const QByteArray raw = kept.toByteArray();
    // A difference means the text was changed after KeepBytes, so the bytes no longer describe it.
    if (control->property(kShownProperty).toString() == shown) return raw.toStdString();
  }
  return TextFromQt(shown);
}

std::string ItemBytes(const QVariant& kept, const QString& shown) {
  if (kept.isValid()) return kept.toByteArray().toStdString();
  return TextFromQt(shown);
}

}  // namespace wkalv
