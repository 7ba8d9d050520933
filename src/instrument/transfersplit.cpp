#include "instrument/transfersplit.h"

namespace vkt {

void lssaveinfo(Workspace& ws) {
  // The per-pile table of a transfer does not exist until the transfer is built; the
  // marks that do not depend on it are written now.
  ws.bufferRecords[7].hdrText = "gg";
  ws.bufferRecords[0].lsMinutes = "99999";
  for (int r = 1; r <= 10; ++r) ws.bufferRecords[r].hdrSnapshot = "";
}

}  // namespace vkt
