# cmake -DOPENSSL=path -DOUT=dir -P MakeTestCertificates.cmake
# Makes the certificates the network tests serve and trust: a test CA; a server certificate it signs for 127.0.0.1,
# ::1 and localhost; one it signs for another host; a self-made CA with a server certificate that nobody trusts; and a
# private CA with a server certificate for localhost, which only a CA file naming that CA vouches for (where the test
# CA is in the system's store, as under Wine).
cmake_minimum_required(VERSION 3.25)

file(MAKE_DIRECTORY ${OUT})

function(run)
    execute_process(COMMAND ${OPENSSL} ${ARGN} WORKING_DIRECTORY ${OUT} RESULT_VARIABLE status
                    OUTPUT_QUIET ERROR_VARIABLE errors)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "openssl ${ARGN} failed: ${errors}")
    endif()
endfunction()

# RSA keys: Wine's certificate chain check rejects about one valid ECDSA signature in a hundred, which would make the
# Windows tests fail now and then on a fresh set of certificates.
function(make_ca name subject)
    run(req -x509 -newkey rsa:2048 -nodes -days 3650 -subj ${subject}
        -keyout ${name}.key -out ${name}.pem
        -addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign,cRLSign)
endfunction()

function(make_server name ca altNames)
    file(WRITE ${OUT}/${name}.ext "subjectAltName=${altNames}\nbasicConstraints=CA:FALSE\n"
                                  "keyUsage=critical,digitalSignature\nextendedKeyUsage=serverAuth\n")
    run(req -new -newkey rsa:2048 -nodes -subj /CN=${name}
        -keyout ${name}.key -out ${name}.csr)
    string(RANDOM LENGTH 12 ALPHABET 0123456789 serial)
    run(x509 -req -in ${name}.csr -CA ${ca}.pem -CAkey ${ca}.key -set_serial 1${serial} -days 3650
        -extfile ${name}.ext -out ${name}.pem)
    file(REMOVE ${OUT}/${name}.csr ${OUT}/${name}.ext)
endfunction()

make_ca(ca "/CN=Qingtan Test CA")
make_server(server ca "IP:127.0.0.1,IP:::1,DNS:localhost")
make_server(wrong-host ca "DNS:elsewhere.test")
make_ca(untrusted-ca "/CN=Qingtan Untrusted CA")
make_server(untrusted untrusted-ca "IP:127.0.0.1,DNS:localhost")
make_ca(private-ca "/CN=Qingtan Private CA")
make_server(private-server private-ca "DNS:localhost")
