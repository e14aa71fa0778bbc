# RDKit as Debian packages it: headers under <prefix>/include/rdkit and one
# library per module, without a CMake package of its own. Defines the imported
# target RDKit::RDKit with the modules WKalv uses; its headers need Boost's.
include(FindPackageHandleStandardArgs)

find_path(RDKit_INCLUDE_DIR GraphMol/RWMol.h PATH_SUFFIXES rdkit)
find_package(Boost QUIET)

set(_rdkit_modules
    FileParsers SmilesParse DistGeomHelpers DistGeometry ForceFieldHelpers ForceField
    MolTransforms Depictor SubstructMatch GraphMol RDGeometryLib RDGeneral)
set(RDKit_LIBRARIES)
set(_rdkit_missing)
foreach(m ${_rdkit_modules})
  find_library(RDKit_${m}_LIBRARY NAMES RDKit${m})
  mark_as_advanced(RDKit_${m}_LIBRARY)
  if(RDKit_${m}_LIBRARY)
    list(APPEND RDKit_LIBRARIES ${RDKit_${m}_LIBRARY})
  else()
    list(APPEND _rdkit_missing ${m})
  endif()
endforeach()
if(_rdkit_missing)
  set(RDKit_LIBRARIES RDKit_LIBRARIES-NOTFOUND)
endif()

find_package_handle_standard_args(RDKit REQUIRED_VARS RDKit_INCLUDE_DIR RDKit_LIBRARIES Boost_FOUND)
mark_as_advanced(RDKit_INCLUDE_DIR)

if(RDKit_FOUND AND NOT TARGET RDKit::RDKit)
  add_library(RDKit::RDKit INTERFACE IMPORTED)
  target_include_directories(RDKit::RDKit SYSTEM INTERFACE ${RDKit_INCLUDE_DIR} ${Boost_INCLUDE_DIRS})
  target_link_libraries(RDKit::RDKit INTERFACE ${RDKit_LIBRARIES})
endif()
