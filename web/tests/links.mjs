// SPDX-License-Identifier: MIT
// The texts that the page's tests type and expect: a sharing link, its direct link, and the
// program's fixed answers, as the catalogue words them.
import {TEXTS} from './texts.mjs';

export const NOT_A_GDRIVE_LINK = TEXTS.not_a_link;
export const DLINK = 'https://drive.google.com/uc?export=view&id=';
export const sharing_link =
    'https://drive.google.com/file/d/1aBcD_eFgH-iJkLmNoPqRsTuVwXyZ0123/view?usp=sharing';
export const direct_link = `${DLINK}1aBcD_eFgH-iJkLmNoPqRsTuVwXyZ0123`;
