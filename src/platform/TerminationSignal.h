#pragma once

#include <QObject>

class QSocketNotifier;

namespace orvin::platform {

// Turns SIGTERM and SIGINT into a Qt signal on the event loop, so that a session logout or a
// service manager ends the program through its normal close sequence instead of killing it.
class TerminationSignal final : public QObject {
    Q_OBJECT

public:
    explicit TerminationSignal(QObject* parent = nullptr);
    ~TerminationSignal() override;

Q_SIGNALS:
    void requested();

private:
    void readSignal();

    QSocketNotifier* notifier_ = nullptr;
};

} // namespace orvin::platform
