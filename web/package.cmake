# SPDX-License-Identifier: MIT
# Packs the page (the folder PAGE) into ZIP, under the folder NAME, with the same bytes from every
# build of a commit (EPOCH: see packaging/reproducible.cmake). STAGE is where it is put together.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../packaging/reproducible.cmake)

file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${STAGE})
file(COPY ${PAGE}/ DESTINATION ${STAGE}/${NAME})
settle(${STAGE}/${NAME} "${EPOCH}")
reproducible_zip(${ZIP} ${STAGE} ${NAME})
