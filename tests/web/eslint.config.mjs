// ESLint's recommended rules over the page's JavaScript and the browser
// tests, run by scripts/lint.sh from the top of the tree:
//   tests/web/node_modules/.bin/eslint -c tests/web/eslint.config.mjs
// The page's files are plain scripts that share the page's globals (each
// file's one `var` is what the others use), written in the style of ES5,
// where a catch names its error whether it uses it or not; the tests are
// Node modules.
import js from '@eslint/js';
import globals from 'globals';

// What each of the page's scripts is given by the others and by the module
// emscripten builds around them.
const page = {
  CribStore: 'readonly', CribApp: 'readonly', CribWeb: 'readonly', CribCompanion: 'readonly',
  Module: 'readonly', HEAPU8: 'readonly', HEAP32: 'readonly', HEAPF64: 'readonly',
};
const reviewWorker = {
  _malloc: 'readonly', _free: 'readonly', lengthBytesUTF8: 'readonly', stringToUTF8: 'readonly',
  UTF8ToString: 'readonly', _crib_records_clear: 'readonly', _crib_records_add: 'readonly',
  _crib_stats_json: 'readonly', _crib_review: 'readonly',
};

export default [
  js.configs.recommended,
  {
    files: ['page/*.js'],
    languageOptions: {
      ecmaVersion: 2020,
      sourceType: 'script',
      globals: { ...globals.browser, ...page },
    },
    rules: {
      // A script's top-level `var` is its export to the page's other scripts,
      // declared once here and given to the others as a global.
      'no-unused-vars': ['error', { vars: 'local', caughtErrors: 'none' }],
      'no-redeclare': ['error', { builtinGlobals: false }],
    },
  },
  {
    files: ['page/review_worker.js'],
    languageOptions: { globals: { ...globals.worker, ...reviewWorker } },
  },
  {
    files: ['page/sw.js'],
    languageOptions: { globals: { ...globals.serviceworker } },
  },
  {
    files: ['tests/web/*.mjs'],
    languageOptions: {
      ecmaVersion: 2022,
      sourceType: 'module',
      // The tests' functions evaluated in the page use the page's globals.
      globals: { ...globals.node, ...globals.browser, ...page },
    },
    rules: {
      // A property taken out of an object to pass the rest on.
      'no-unused-vars': ['error', { ignoreRestSiblings: true }],
    },
  },
];
