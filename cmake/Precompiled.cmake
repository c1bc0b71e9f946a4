# Precompiled headers for the Qt, standard and gtest headers nearly every file reads: a batch
# of the unity build spent more than half its compile in them. Each kind is compiled once, by a
# small library of its own, and the floors and test programs reuse it; a header of our own is
# never in one, so the floors' include roots still decide what a folder can see.
# With clang only: gcc refuses a header made with a Qt module's define that a user lacks (the
# test support links fewer modules than the floors), and -Werror makes that an error.
option(PENDRIMORY_PCH "Reuse precompiled Qt, standard and gtest headers (clang)" ON)
set(PENDRIMORY_PCH_ON OFF)
if(PENDRIMORY_PCH AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    set(PENDRIMORY_PCH_ON ON)
endif()

set(PENDRIMORY_PCH_CORE
    <algorithm> <array> <cstdint> <functional> <memory> <optional> <vector>
    <QByteArray> <QByteArrayView> <QDir> <QFile> <QFileInfo> <QHash> <QImage> <QList>
    <QObject> <QString> <QStringList>)
set(PENDRIMORY_PCH_WIDGETS ${PENDRIMORY_PCH_CORE}
    <QApplication> <QColor> <QJsonArray> <QJsonDocument> <QJsonObject> <QKeyEvent> <QLabel>
    <QLineEdit> <QMenu> <QMimeData> <QMouseEvent> <QPainter> <QPointer> <QPushButton>
    <QRegularExpression> <QScreen> <QSet> <QTextEdit> <QTimer> <QUrl> <QWidget>)
set(PENDRIMORY_PCH_TESTS ${PENDRIMORY_PCH_WIDGETS} <QSignalSpy> <QTest> <gtest/gtest.h>)

# pendrimory_pch_donor(NAME HEADERS LIBRARIES...): the library that compiles one kind.
# It links only what its headers need and defines nothing else, so every user's own macros
# come on top of the header's (clang refuses a header only for a macro defined differently).
function(pendrimory_pch_donor name headers)
    if(NOT PENDRIMORY_PCH_ON)
        return()
    endif()
    set(source "${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp")
    if(NOT EXISTS "${source}")
        file(WRITE "${source}" "// Only the precompiled header is wanted from this library.\n")
    endif()
    add_library(${name} STATIC "${source}")
    target_link_libraries(${name} PRIVATE ${ARGN})
    target_precompile_headers(${name} PRIVATE ${${headers}})
    # Clang stamps a header's time into it unless told not to, and the compiler cache would
    # see every rebuilt one as new.
    target_compile_options(${name} PRIVATE -Xclang -fno-pch-timestamp)
    # Compiled beside every build, never taken from the cache: the header names the folder it
    # was made in, and one made in another checkout would point there. Its users are cached:
    # the headers it was made from are in each one's dependency list, which the cache hashes.
    set_target_properties(${name} PROPERTIES AUTOMOC OFF CXX_COMPILER_LAUNCHER "")
endfunction()

# pendrimory_use_pch(TARGET DONOR)
function(pendrimory_use_pch target donor)
    if(PENDRIMORY_PCH_ON)
        target_precompile_headers(${target} REUSE_FROM ${donor})
    endif()
endfunction()
