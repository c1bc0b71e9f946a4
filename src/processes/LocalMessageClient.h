#pragma once

#include <QByteArray>
#include <QString>

// The client side of the program's message socket: one line out, one line back.
namespace LocalMessageClient {

inline constexpr int kNoRunningCopy = -600;   // nobody listens on the socket
inline constexpr int kNoAnswer = -1712;       // connected, but no whole answer in time

// Sends line (a newline is added) and waits up to timeoutMs for the answer line, which lands
// in reply without its newline. 0 on success, else one of the codes above, or
// ResultCodes::kAccessDenied when the socket's folder is not the user's own closed folder
// (a link, someone else's, or open to others): then nothing is sent.
int send(const QString& socketPath, const QByteArray& line, QByteArray& reply,
         int timeoutMs = 15000);

}
