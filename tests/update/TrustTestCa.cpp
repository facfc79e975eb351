// trust-test-ca CA.pem: adds the certificate of CA.pem to the current user's trusted roots, so that a test CA is
// trusted in the Wine prefix the tests run in, and nowhere else. certutil does nothing there.
#include <windows.h> // with wincrypt.h

#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::cerr << "usage: trust-test-ca CA.pem\n";
        return 2;
    }
    std::ifstream file(argv[1], std::ios::binary);
    const std::string pem((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    DWORD size = 0;
    if (pem.empty() || !CryptStringToBinaryA(pem.c_str(), static_cast<DWORD>(pem.size()), CRYPT_STRING_BASE64HEADER,
                                             nullptr, &size, nullptr, nullptr)) {
        std::cerr << "trust-test-ca: no certificate in the file\n";
        return 1;
    }
    std::string der(size, '\0');
    if (!CryptStringToBinaryA(pem.c_str(), static_cast<DWORD>(pem.size()), CRYPT_STRING_BASE64HEADER,
                              reinterpret_cast<BYTE*>(der.data()), &size, nullptr, nullptr) ||
        !CertAddEncodedCertificateToSystemStoreW(L"ROOT", reinterpret_cast<const BYTE*>(der.data()), size)) {
        std::cerr << "trust-test-ca: the certificate cannot be added (error " << GetLastError() << ")\n";
        return 1;
    }
    return 0;
}
