# Headers that most files of a target include, parsed once per target instead of once per
# file: the heavy Qt and GoogleTest headers are most of every file's compile time.
set(ORVIN_PCH_CORE
  <QByteArray> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QObject> <QString> <QStringList>
  <algorithm> <functional> <memory> <optional>)
set(ORVIN_PCH_WIDGETS ${ORVIN_PCH_CORE}
  <QApplication> <QCheckBox> <QComboBox> <QDialog> <QGridLayout> <QHBoxLayout> <QLabel>
  <QLineEdit> <QMainWindow> <QMenu> <QPlainTextEdit> <QPushButton> <QVBoxLayout>)
set(ORVIN_PCH_TESTS <gtest/gtest.h> <QTemporaryDir>)
