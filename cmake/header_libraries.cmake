# nlohmann/json and CLI11 are header-only, so every build uses the build machine's copies. A
# cross-build copies just their folders: the rest of the build machine's /usr/include is not
# the target system's. Defined here, at the top, they are seen by every folder below.
if(CMAKE_CROSSCOMPILING)
  function(calvora_import_headers target header folder)
    find_path(CALVORA_${folder}_INCLUDE ${header} PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
    file(COPY ${CALVORA_${folder}_INCLUDE}/${folder} DESTINATION ${PROJECT_BINARY_DIR}/headers)
    add_library(${target} INTERFACE IMPORTED)
    target_include_directories(${target} SYSTEM INTERFACE ${PROJECT_BINARY_DIR}/headers)
  endfunction()
  calvora_import_headers(nlohmann_json::nlohmann_json nlohmann/json.hpp nlohmann)
  calvora_import_headers(CLI11::CLI11 CLI/CLI.hpp CLI)
else()
  find_package(nlohmann_json 3 CONFIG REQUIRED)
  if(CALVORA_BUILD_CLI)
    find_package(CLI11 CONFIG REQUIRED)
  endif()
endif()
