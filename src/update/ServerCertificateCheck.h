#pragma once

#include "TextTypes.h"

#include <windows.h> // with wincrypt.h

#include <optional>
#include <string>

namespace qingtan {

// Why the server's certificate, as `serverChain` holds it, is not vouched for by the system's store nor by a CA of
// `caPem` (PEM certificates of an extra CA to trust; may be empty); nothing when it is. Only the issuer is decided
// here: the host name and the validity dates are the HTTP client's to check.
std::optional<std::string> ServerChainFailure(PCCERT_CHAIN_CONTEXT serverChain, const ByteBuffer& caPem);

} // namespace qingtan
