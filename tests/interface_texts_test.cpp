// SPDX-License-Identifier: MIT
// The texts by which users know the program, letter for letter: the window's and the page's, as
// texts/catalogue.json keeps them, and the two answers that are not links, as the conversion
// gives them. Every window, page, package and test takes them from there.
#include <gtest/gtest.h>

#include "direct_link.h"
#include "interface_texts.h"

TEST(interface_texts, name_the_program_and_its_field_as_ever) {
    EXPECT_STREQ(interface_text::title, "Genera Direct Link Google Drive");
    EXPECT_STREQ(interface_text::heading, "Aggiungi un Link Google Drive");
}

TEST(interface_texts, answer_what_is_no_link_as_ever) {
    EXPECT_EQ(direct_link::NO_FILE_ID, "Errore");
    EXPECT_EQ(direct_link::NOT_A_GDRIVE_LINK,
              "Il link inserito non sembra essere un link Google Drive!");
}
