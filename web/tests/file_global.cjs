// SPDX-License-Identifier: MIT
// Node 20's global File, for Node 18 (Debian 12's), which has the same class in node:buffer alone.
// addons-linter needs the global from its first line (its HTML parser's fetch library asserts on
// it), though it never makes a File when it lints. Loaded before it with node --require.
globalThis.File ??= require('node:buffer').File;
