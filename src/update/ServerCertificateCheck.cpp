#include "ServerCertificateCheck.h"

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace qingtan {
namespace {

struct StoreCloser {
    void operator()(void* store) const { CertCloseStore(store, 0); }
};
using CertificateStore = std::unique_ptr<void, StoreCloser>;

struct ChainFreer {
    void operator()(PCCERT_CHAIN_CONTEXT chain) const { CertFreeCertificateChain(chain); }
};
using Chain = std::unique_ptr<const CERT_CHAIN_CONTEXT, ChainFreer>;

std::string hexText(DWORD value) {
    char hex[11];
    std::snprintf(hex, sizeof hex, "0x%lx", static_cast<unsigned long>(value));
    return hex;
}

CertificateStore memoryStore() {
    return CertificateStore(CertOpenStore(CERT_STORE_PROV_MEMORY, 0, 0, CERT_STORE_CREATE_NEW_FLAG, nullptr));
}

// Every certificate of a PEM text, added to `store`; how many there were.
int addPemCertificates(HCERTSTORE store, std::string_view pem) {
    constexpr std::string_view kBegin = "-----BEGIN CERTIFICATE-----";
    constexpr std::string_view kEnd = "-----END CERTIFICATE-----";
    int added = 0;
    for (std::size_t begin = pem.find(kBegin); begin != std::string_view::npos; begin = pem.find(kBegin, begin + 1)) {
        const std::size_t end = pem.find(kEnd, begin);
        if (end == std::string_view::npos) {
            break;
        }
        // Base64 between ASCII markers: each byte widened as it is (a byte past ASCII is no Base64 either way).
        const std::string_view pemBlock = pem.substr(begin, end + kEnd.size() - begin);
        const std::wstring block(pemBlock.begin(), pemBlock.end());
        DWORD size = 0;
        if (!CryptStringToBinaryW(block.c_str(), static_cast<DWORD>(block.size()), CRYPT_STRING_BASE64HEADER, nullptr,
                                  &size, nullptr, nullptr)) {
            continue;
        }
        std::string der(size, '\0');
        if (CryptStringToBinaryW(block.c_str(), static_cast<DWORD>(block.size()), CRYPT_STRING_BASE64HEADER,
                                 reinterpret_cast<BYTE*>(der.data()), &size, nullptr, nullptr) &&
            CertAddEncodedCertificateToStore(store, X509_ASN_ENCODING, reinterpret_cast<const BYTE*>(der.data()), size,
                                             CERT_STORE_ADD_USE_EXISTING, nullptr)) {
            ++added;
        }
    }
    return added;
}

// The chain from the server's certificate, built with the CA file's certificates and the ones the server sent at
// hand, for a TLS server.
Chain chainWith(PCCERT_CONTEXT leaf, HCERTSTORE extra) {
    static char serverAuth[] = szOID_PKIX_KP_SERVER_AUTH;
    char* usages[] = {serverAuth};
    CERT_CHAIN_PARA parameters{};
    parameters.cbSize = sizeof parameters;
    parameters.RequestedUsage.dwType = USAGE_MATCH_TYPE_AND;
    parameters.RequestedUsage.Usage.cUsageIdentifier = 1;
    parameters.RequestedUsage.Usage.rgpszUsageIdentifier = usages;
    PCCERT_CHAIN_CONTEXT chain = nullptr;
    if (!CertGetCertificateChain(nullptr, leaf, nullptr, extra, &parameters, 0, nullptr, &chain)) {
        return nullptr;
    }
    return Chain(chain);
}

} // namespace

std::optional<std::string> ServerChainFailure(PCCERT_CHAIN_CONTEXT serverChain, const ByteBuffer& caPem) {
    if (serverChain == nullptr || serverChain->cChain == 0 || serverChain->rgpChain[0]->cElement == 0) {
        return std::string("the server's certificate cannot be read");
    }
    const PCCERT_CONTEXT leaf = serverChain->rgpChain[0]->rgpElement[0]->pCertContext;
    const CertificateStore authorities = memoryStore();
    if (!authorities || (!caPem.empty() && addPemCertificates(authorities.get(), caPem) == 0)) {
        return std::string("the CA file holds no certificate");
    }
    // The CA file's certificates and the ones the server sent, so intermediates between the two are found.
    const CertificateStore both(CertOpenStore(CERT_STORE_PROV_COLLECTION, 0, 0, CERT_STORE_CREATE_NEW_FLAG, nullptr));
    if (!both || !CertAddStoreToCollection(both.get(), authorities.get(), 0, 0) ||
        (leaf->hCertStore != nullptr && !CertAddStoreToCollection(both.get(), leaf->hCertStore, 0, 0))) {
        return std::string("the server's certificate cannot be checked");
    }
    const Chain chain = chainWith(leaf, both.get());
    if (!chain || chain->cChain == 0) {
        return std::string("the server's certificate cannot be checked");
    }
    const DWORD errors = chain->TrustStatus.dwErrorStatus;
    if (errors == CERT_TRUST_NO_ERROR) {
        return std::nullopt; // the system's store vouches for it
    }
    // A root the system does not know is trusted when the CA file holds it, and only then; anything else wrong with
    // the chain (a bad signature, an expired or misused certificate) stays wrong.
    const PCERT_SIMPLE_CHAIN simple = chain->rgpChain[0];
    const PCCERT_CONTEXT root = simple->rgpElement[simple->cElement - 1]->pCertContext;
    const PCCERT_CONTEXT found =
        CertFindCertificateInStore(authorities.get(), X509_ASN_ENCODING, 0, CERT_FIND_EXISTING, root, nullptr);
    const bool rootFromFile = found != nullptr;
    if (found != nullptr) {
        CertFreeCertificateContext(found);
    }
    if (errors == CERT_TRUST_IS_UNTRUSTED_ROOT && rootFromFile) {
        return std::nullopt;
    }
    return "the server's certificate is not issued by a CA the system or the CA file trusts (chain status " +
           hexText(errors) + ")";
}

} // namespace qingtan
