// ESLint's recommended rules over the page's JavaScript and the browser
// tests, run by scripts/lint.sh from the top of the tree:
//   tests/web/node_modules/.bin/eslint -c tests/web/eslint.config.mjs
// The page's files are ES modules (main.js the entry, the review worker
// and the review's page modules too), written so that a catch names its
// error whether it uses it or not; the tests are Node modules.
import js from '@eslint/js';
import globals from 'globals';

// What the tests' functions evaluated in the page use of it: the page's
// handle for tests (main.js).
const page = { cribPage: 'readonly' };

export default [
  js.configs.recommended,
  {
    files: ['page/*.js'],
    languageOptions: {
      ecmaVersion: 2022,
      sourceType: 'module',
      globals: { ...globals.browser },
    },
    rules: {
      'no-unused-vars': ['error', { caughtErrors: 'none' }],
    },
  },
  {
    files: ['page/review_worker.js'],
    languageOptions: { globals: { ...globals.worker } },
  },
  {
    // The service worker is a plain script.
    files: ['page/sw.js'],
    languageOptions: { sourceType: 'script', globals: { ...globals.serviceworker } },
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
